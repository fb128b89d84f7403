<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AppEntry</name>
    <message>
        <source>Error initializing settings: %1</source>
        <translation>Erreur d&apos;initialisation des paramètres&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>ConnectionConfigDialog</name>
    <message>
        <source>Connection Settings</source>
        <translation>Paramètres de connexion</translation>
    </message>
    <message>
        <source>Close connection settings</source>
        <translation>Fermer les paramètres de connexion</translation>
    </message>
    <message>
        <source>Configure your Odoo server details.</source>
        <translation>Configurez les informations de votre serveur Odoo.</translation>
    </message>
    <message>
        <source>Server URL (e.g. https://mycompany.odoo.com)</source>
        <translation>URL du serveur (p. ex. https://mycompany.odoo.com)</translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation>URL du serveur</translation>
    </message>
    <message>
        <source>Database Name</source>
        <translation>Nom de la base de données</translation>
    </message>
    <message>
        <source>Database name</source>
        <translation>Nom de la base de données</translation>
    </message>
    <message>
        <source>Save Configuration</source>
        <translation>Enregistrer la configuration</translation>
    </message>
    <message>
        <source>Missing Fields</source>
        <translation>Champs manquants</translation>
    </message>
    <message>
        <source>Please enter both Server URL and Database Name.</source>
        <translation>Veuillez saisir l&apos;URL du serveur et le nom de la base de données.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
</context>
<context>
    <name>DashboardFigures</name>
    <message>
        <source>%1h %2m</source>
        <translation>%1&#xa0;h %2&#xa0;min</translation>
    </message>
    <message>
        <source>%1m</source>
        <translation>%1&#xa0;min</translation>
    </message>
    <message>
        <source>Task %1</source>
        <translation>Tâche %1</translation>
    </message>
</context>
<context>
    <name>DashboardTaskRow</name>
    <message>
        <source>Share of today for %1</source>
        <translation>Part de la journée pour %1</translation>
    </message>
</context>
<context>
    <name>DashboardView</name>
    <message>
        <source>Dashboard Overview</source>
        <translation>Aperçu du tableau de bord</translation>
    </message>
    <message>
        <source>Time Worked Today</source>
        <translation>Temps travaillé aujourd&apos;hui</translation>
    </message>
    <message>
        <source>Active Tasks</source>
        <translation>Tâches actives</translation>
    </message>
    <message>
        <source>Top Performing Tasks</source>
        <translation>Tâches principales</translation>
    </message>
    <message>
        <source>No activity recorded today.
Start tracking to see your stats here.</source>
        <translation>Aucune activité enregistrée aujourd&apos;hui.
Démarrez le suivi pour voir vos statistiques ici.</translation>
    </message>
</context>
<context>
    <name>GalleryShot</name>
    <message>
        <source>Unknown</source>
        <translation>Fenêtre inconnue</translation>
    </message>
    <message>
        <source>Withheld: private window</source>
        <translation>Retenue&#xa0;: fenêtre privée</translation>
    </message>
    <message>
        <source>Withheld: excluded window</source>
        <translation>Retenue&#xa0;: fenêtre exclue</translation>
    </message>
    <message>
        <source>Withheld by you</source>
        <translation>Retenue par vous</translation>
    </message>
    <message>
        <source>Withheld</source>
        <translation>Retenue</translation>
    </message>
</context>
<context>
    <name>IdleDialog</name>
    <message>
        <source>Are you still working?</source>
        <translation>Travaillez-vous toujours&#x202f;?</translation>
    </message>
    <message>
        <source>Hi. It seems you were away.
Will you start working now, or are you still on break?</source>
        <translation>Bonjour. Aucune activité n&apos;a été détectée depuis un moment.
Reprenez-vous le travail maintenant ou êtes-vous encore en pause&#x202f;?</translation>
    </message>
    <message>
        <source>Count the %1 min as work</source>
        <translation>Compter %1&#xa0;min comme travail</translation>
    </message>
    <message>
        <source>I&apos;M ON BREAK</source>
        <translation>JE SUIS EN PAUSE</translation>
    </message>
    <message>
        <source>I&apos;m on break</source>
        <translation>Je suis en pause</translation>
    </message>
    <message>
        <source>START WORKING AGAIN</source>
        <translation>REPRENDRE LE TRAVAIL</translation>
    </message>
    <message>
        <source>Start working again</source>
        <translation>Reprendre le travail</translation>
    </message>
    <message>
        <source>The %1 min since %2 were counted as work.</source>
        <translation>Le temps depuis %2 (%1&#xa0;min) a été compté comme travail.</translation>
    </message>
    <message>
        <source>The server could not take the away time off: the %1 min since %2 stay counted as work.</source>
        <translation>Le serveur n&apos;a pas pu retirer le temps d&apos;absence&#xa0;: le temps depuis %2 (%1&#xa0;min) reste compté comme travail.</translation>
    </message>
    <message>
        <source>The %1 min since %2 were not counted as work: the entry ends at %2.</source>
        <translation>Le temps depuis %2 (%1&#xa0;min) n&apos;a pas été compté comme travail&#xa0;: la saisie se termine à %2.</translation>
    </message>
    <message>
        <source>You were idle for: %1m %2s</source>
        <translation>Durée d&apos;inactivité&#xa0;: %1&#xa0;min %2&#xa0;s</translation>
    </message>
</context>
<context>
    <name>LinuxDesktop</name>
    <message>
        <source>X11 desktop: idle time, keyboard and mouse activity, active window, open windows and screenshots from the X server.</source>
        <translation>Bureau X11&#xa0;: temps d&apos;inactivité, activité du clavier et de la souris, fenêtre active, fenêtres ouvertes et captures d&apos;écran fournis par le serveur X.</translation>
    </message>
</context>
<context>
    <name>LoginWorker</name>
    <message>
        <source>❌ Error: %1</source>
        <translation>❌ Erreur&#xa0;: %1</translation>
    </message>
    <message>
        <source>❌ Error: unknown failure</source>
        <translation>❌ Erreur&#xa0;: échec inconnu</translation>
    </message>
</context>
<context>
    <name>ModernLoginDialog</name>
    <message>
        <source>Startup Failed</source>
        <translation>Échec du démarrage</translation>
    </message>
    <message>
        <source>Time Tracking - Login</source>
        <translation>Suivi du temps - Connexion</translation>
    </message>
    <message>
        <source>⚠️ Please configure connection settings first.</source>
        <translation>⚠️ Veuillez d&apos;abord configurer les paramètres de connexion.</translation>
    </message>
    <message>
        <source>⚠️ Please enter username and password</source>
        <translation>⚠️ Veuillez saisir le nom d&apos;utilisateur et le mot de passe</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connexion...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Authentification...</translation>
    </message>
    <message>
        <source>Starting Agent...</source>
        <translation>Démarrage de l&apos;agent...</translation>
    </message>
    <message>
        <source>Error initializing main window: %1</source>
        <translation>Erreur d&apos;initialisation de la fenêtre principale&#xa0;: %1</translation>
    </message>
    <message>
        <source>Configuration Saved.</source>
        <translation>Configuration enregistrée.</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Suivi du temps</translation>
    </message>
    <message>
        <source>DESKTOP AGENT</source>
        <translation>AGENT DE BUREAU</translation>
    </message>
    <message>
        <source>Enterprise time tracking and productivity analysis framework</source>
        <translation>Suivi du temps et analyse de la productivité pour l&apos;entreprise</translation>
    </message>
    <message>
        <source>Welcome Back</source>
        <translation>Bon retour parmi nous</translation>
    </message>
    <message>
        <source>Please enter your details to sign in.</source>
        <translation>Saisissez vos identifiants pour vous connecter.</translation>
    </message>
    <message>
        <source>Email or user name</source>
        <translation>E-mail ou nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Se souvenir de moi</translation>
    </message>
    <message>
        <source>⚙️ Connection Settings</source>
        <translation>⚙️ Paramètres de connexion</translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation>Paramètres de connexion</translation>
    </message>
    <message>
        <source>Exit Application</source>
        <translation>Quitter l&apos;application</translation>
    </message>
    <message>
        <source>👤  Email / Username</source>
        <translation>👤  E-mail / nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>🔒  Password</source>
        <translation>🔒  Mot de passe</translation>
    </message>
</context>
<context>
    <name>ModernMessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
</context>
<context>
    <name>ModernScreenshotCard</name>
    <message>
        <source>Unknown</source>
        <translation>Date inconnue</translation>
    </message>
    <message>
        <source>Delete Screenshot</source>
        <translation>Supprimer la capture d&apos;écran</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this screenshot? This cannot be undone.</source>
        <translation>Voulez-vous vraiment supprimer cette capture d&apos;écran&#x202f;? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Failed to delete screenshot.</source>
        <translation>Impossible de supprimer la capture d&apos;écran.</translation>
    </message>
    <message>
        <source>Screenshot Viewer</source>
        <translation>Visionneuse de captures d&apos;écran</translation>
    </message>
    <message>
        <source>No Image</source>
        <translation>Aucune image</translation>
    </message>
    <message>
        <source>Withhold</source>
        <translation>Retenir</translation>
    </message>
    <message>
        <source>Withhold this screenshot</source>
        <translation>Retenir cette capture d&apos;écran</translation>
    </message>
    <message>
        <source>Screenshot %1 %2: %3</source>
        <translation>Capture d&apos;écran %1 %2&#xa0;: %3</translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Password to sign in again</source>
        <translation>Mot de passe pour vous reconnecter</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Sign in again</source>
        <translation>Se reconnecter</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Dismiss the notice</source>
        <translation>Fermer l&apos;avis</translation>
    </message>
</context>
<context>
    <name>OfflineTimeLedger</name>
    <message>
        <source>This server does not keep offline times: work done offline is dated when it is sent</source>
        <translation>Ce serveur ne conserve pas les heures du travail hors ligne&#xa0;: ce travail est daté au moment de son envoi</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1&#xa0;s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1&#xa0;min</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1&#xa0;h %2&#xa0;min</translation>
    </message>
    <message>
        <source>%1 of work done offline was dated when it was sent</source>
        <translation>%1 de travail hors ligne daté au moment de son envoi</translation>
    </message>
    <message>
        <source>This server does not keep offline times: %1</source>
        <translation>Ce serveur ne conserve pas les heures du travail hors ligne&#xa0;: %1</translation>
    </message>
    <message>
        <source>This server does not keep offline times: the %1 the computer slept were counted as work</source>
        <translation>Ce serveur ne conserve pas les heures du travail hors ligne&#xa0;: les %1 de veille de l’ordinateur ont été comptées comme travail</translation>
    </message>
</context>
<context>
    <name>ProxyChoiceRow</name>
    <message>
        <source>Proxy:</source>
        <translation>Proxy&#xa0;:</translation>
    </message>
    <message>
        <source>system</source>
        <translation>système</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>this one:</source>
        <translation>celui-ci&#xa0;:</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 %2 URL</source>
        <translation>%1 %2 URL</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Proxy: system, none, or this one: the proxy&apos;s URL</source>
        <translation>Proxy&#xa0;: système, aucun ou celui-ci&#xa0;: l&apos;URL du proxy</translation>
    </message>
    <message>
        <source>Please enter the proxy&apos;s address, or choose another proxy setting.</source>
        <translation>Veuillez saisir l&apos;adresse du proxy ou choisir un autre réglage de proxy.</translation>
    </message>
    <message>
        <source>The proxy address holds a password, which would be stored as plain text. Enter it without the password.</source>
        <translation>L&apos;adresse du proxy contient un mot de passe, qui serait enregistré en clair. Saisissez-la sans le mot de passe.</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>ReviewNotice</name>
    <message>
        <source>Screenshot review</source>
        <translation>Vérification de la capture d&apos;écran</translation>
    </message>
    <message>
        <source>Screenshot waiting to be sent</source>
        <translation>Capture d&apos;écran en attente d&apos;envoi</translation>
    </message>
    <message>
        <source>New screenshot</source>
        <translation>Nouvelle capture d&apos;écran</translation>
    </message>
    <message>
        <source>Withhold</source>
        <translation>Retenir</translation>
    </message>
    <message>
        <source>Withhold this screenshot</source>
        <translation>Retenir cette capture d&apos;écran</translation>
    </message>
</context>
<context>
    <name>ScreenshotPolicy</name>
    <message>
        <source>Screenshots every %1 min, blurred</source>
        <translation>Captures d&apos;écran toutes les %1&#xa0;min, floutées</translation>
    </message>
    <message>
        <source>Screenshots every %1 min</source>
        <translation>Captures d&apos;écran toutes les %1&#xa0;min</translation>
    </message>
    <message>
        <source>private browser windows</source>
        <translation>fenêtres de navigation privée</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1&#x202f;; %2</translation>
    </message>
    <message>
        <source>never of: %1</source>
        <translation>jamais de&#xa0;: %1</translation>
    </message>
    <message>
        <source>you can withhold each one for %1 s</source>
        <translation>vous pouvez retenir chacune pendant %1&#xa0;s</translation>
    </message>
</context>
<context>
    <name>ScreenshotReview</name>
    <message>
        <source>sending in %1 s</source>
        <translation>envoi dans %1&#xa0;s</translation>
    </message>
</context>
<context>
    <name>ScreenshotViewer</name>
    <message>
        <source>Actual size</source>
        <translation>Taille réelle</translation>
    </message>
    <message>
        <source>Show at actual size</source>
        <translation>Afficher en taille réelle</translation>
    </message>
    <message>
        <source>Close viewer</source>
        <translation>Fermer la visionneuse</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Capture d&apos;écran</translation>
    </message>
    <message>
        <source>Captured: %1 | Activity: Mouse: %2, Keyboard: %3</source>
        <translation>Prise le&#xa0;: %1 | Activité&#xa0;: souris&#xa0;: %2, clavier&#xa0;: %3</translation>
    </message>
    <message>
        <source>Screenshot captured %1</source>
        <translation>Capture d&apos;écran prise le %1</translation>
    </message>
    <message>
        <source>Delete Screenshot</source>
        <translation>Supprimer la capture d&apos;écran</translation>
    </message>
</context>
<context>
    <name>ScreenshotsView</name>
    <message>
        <source>Activity Screenshots</source>
        <translation>Captures d&apos;écran de l&apos;activité</translation>
    </message>
    <message>
        <source>Captured automatically while tracking time</source>
        <translation>Prises automatiquement pendant le suivi du temps</translation>
    </message>
    <message>
        <source>Refresh Gallery</source>
        <translation>Actualiser la galerie</translation>
    </message>
    <message>
        <source>No screenshots captured yet</source>
        <translation>Aucune capture d&apos;écran pour l&apos;instant</translation>
    </message>
    <message>
        <source>Screenshots will appear here once tracking starts</source>
        <translation>Les captures d&apos;écran apparaîtront ici dès le début du suivi</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Application Settings</source>
        <translation>Paramètres de l&apos;application</translation>
    </message>
    <message>
        <source>Close settings without saving</source>
        <translation>Fermer les paramètres sans enregistrer</translation>
    </message>
    <message>
        <source>Configure your connection details below.</source>
        <translation>Configurez ci-dessous les informations de connexion.</translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation>URL du serveur</translation>
    </message>
    <message>
        <source>Database Name</source>
        <translation>Nom de la base de données</translation>
    </message>
    <message>
        <source>Screenshot policy</source>
        <translation>Règles de capture d&apos;écran</translation>
    </message>
    <message>
        <source>Refused by the server:
%1</source>
        <translation>Refusé par le serveur&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Restart</source>
        <translation>Enregistrer et redémarrer</translation>
    </message>
    <message>
        <source>Save settings and close the application</source>
        <translation>Enregistrer les paramètres et fermer l&apos;application</translation>
    </message>
    <message>
        <source>Invalid Input</source>
        <translation>Saisie non valide</translation>
    </message>
    <message>
        <source>Server URL and Database are required.</source>
        <translation>L&apos;URL du serveur et la base de données sont obligatoires.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Settings Saved</source>
        <translation>Paramètres enregistrés</translation>
    </message>
    <message>
        <source>Application will now close to apply changes.
Please manually restart the application.</source>
        <translation>L&apos;application va se fermer pour appliquer les modifications.
Veuillez la redémarrer manuellement.</translation>
    </message>
</context>
<context>
    <name>SignInMessages</name>
    <message>
        <source>❌ Cannot reach the server. Check the address and your network.</source>
        <translation>❌ Impossible de joindre le serveur. Vérifiez l&apos;adresse et votre réseau.</translation>
    </message>
    <message>
        <source>❌ The server&apos;s certificate is not trusted.</source>
        <translation>❌ Le certificat du serveur n&apos;est pas approuvé.</translation>
    </message>
    <message>
        <source>❌ The server offers only an outdated TLS version.</source>
        <translation>❌ Le serveur ne propose qu&apos;une version obsolète de TLS.</translation>
    </message>
    <message>
        <source>❌ The proxy refused the connection: it asks for a user name and password.</source>
        <translation>❌ Le proxy a refusé la connexion&#xa0;: il demande un nom d&apos;utilisateur et un mot de passe.</translation>
    </message>
    <message>
        <source>❌ Database &quot;%1&quot; not found on this server.</source>
        <translation>❌ Base de données «&#xa0;%1&#xa0;» introuvable sur ce serveur.</translation>
    </message>
    <message>
        <source>❌ This account needs two-factor sign-in, which the agent does not support.</source>
        <translation>❌ Ce compte exige l&apos;authentification à deux facteurs, que l&apos;agent ne prend pas en charge.</translation>
    </message>
    <message>
        <source>❌ Login failed. Check credentials.</source>
        <translation>❌ Échec de la connexion. Vérifiez vos identifiants.</translation>
    </message>
    <message>
        <source>❌ Error: %1</source>
        <translation>❌ Erreur&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>SplashImage</name>
    <message>
        <source>Time Tracking</source>
        <translation>Suivi du temps</translation>
    </message>
    <message>
        <source>DESKTOP AGENT</source>
        <translation>AGENT DE BUREAU</translation>
    </message>
    <message>
        <source>Authenticating &amp; establishing secure connection...</source>
        <translation>Authentification &amp; établissement d&apos;une connexion sécurisée...</translation>
    </message>
</context>
<context>
    <name>StatusNotices</name>
    <message>
        <source>Signing in…</source>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>❌ Login failed. Check credentials.</source>
        <translation>❌ Échec de la connexion. Vérifiez vos identifiants.</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Suivi du temps</translation>
    </message>
    <message>
        <source>The server signed you out. Sign in again to send your time.</source>
        <translation>Le serveur a fermé votre session. Reconnectez-vous pour envoyer votre temps.</translation>
    </message>
    <message>
        <source>The server signed you in as a different user, so nothing is sent. Sign out and sign in again to send your time.</source>
        <translation>Le serveur a ouvert la session d&apos;un autre utilisateur, rien n&apos;est donc envoyé. Déconnectez-vous puis reconnectez-vous pour envoyer votre temps.</translation>
    </message>
    <message>
        <source>Your time is not being saved on this computer: %1</source>
        <translation>Votre temps n&apos;est pas enregistré sur cet ordinateur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Free disk space or check permissions of %1</source>
        <translation>Libérez de l&apos;espace disque ou vérifiez les autorisations de %1</translation>
    </message>
    <message>
        <source>Idle time is not available on this desktop, so idle stops are off.</source>
        <translation>Le temps d&apos;inactivité n&apos;est pas disponible sur ce bureau&#xa0;: les arrêts pour inactivité sont désactivés.</translation>
    </message>
    <message>
        <source>Your password could not be saved: this desktop has no working keyring. You will be asked for it at the next start.</source>
        <translation>Votre mot de passe n&apos;a pas pu être enregistré&#xa0;: ce bureau n&apos;a pas de trousseau de clés fonctionnel. Il vous sera redemandé au prochain démarrage.</translation>
    </message>
</context>
<context>
    <name>SyncState</name>
    <message numerus="yes">
        <source>%n entries waiting</source>
        <translation>
            <numerusform>%n saisie en attente</numerusform>
            <numerusform>%n saisies en attente</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n screenshots waiting</source>
        <translation>
            <numerusform>%n capture d&apos;écran en attente</numerusform>
            <numerusform>%n captures d&apos;écran en attente</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2 waiting</source>
        <translation>%1 et %2 en attente</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n saisie</numerusform>
            <numerusform>%n saisies</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n screenshots</source>
        <translation>
            <numerusform>%n capture d&apos;écran</numerusform>
            <numerusform>%n captures d&apos;écran</numerusform>
        </translation>
    </message>
    <message>
        <source>Signed out by the server</source>
        <translation>Session fermée par le serveur</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Hors ligne</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Envoi…</translation>
    </message>
    <message>
        <source>Not saving on this computer</source>
        <translation>Rien n&apos;est enregistré sur cet ordinateur</translation>
    </message>
    <message>
        <source>Up to date · %1</source>
        <translation>À jour · %1</translation>
    </message>
    <message numerus="yes">
        <source>%n items refused by the server — open Settings for details</source>
        <translation>
            <numerusform>%n élément refusé par le serveur — ouvrez les Paramètres pour en savoir plus</numerusform>
            <numerusform>%n éléments refusés par le serveur — ouvrez les Paramètres pour en savoir plus</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncWorker</name>
    <message>
        <source>its file was deleted (%1)</source>
        <translation>son fichier a été supprimé (%1)</translation>
    </message>
    <message>
        <source>its file was replaced (%1)</source>
        <translation>son fichier a été remplacé (%1)</translation>
    </message>
</context>
<context>
    <name>TaskItem</name>
    <message>
        <source>Start Tracking</source>
        <translation>Démarrer le suivi</translation>
    </message>
    <message>
        <source>Start tracking %1</source>
        <translation>Démarrer le suivi de %1</translation>
    </message>
    <message>
        <source>Untitled Task</source>
        <translation>Tâche sans titre</translation>
    </message>
</context>
<context>
    <name>TimeTrackingMainWindow</name>
    <message>
        <source>Time Tracking - Idle: %1s (Active: %2s)</source>
        <translation>Suivi du temps - Inactivité&#xa0;: %1&#xa0;s (activité&#xa0;: %2&#xa0;s)</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>Captures d&apos;écran</translation>
    </message>
    <message>
        <source>Screenshots are not available on this desktop</source>
        <translation>Les captures d&apos;écran ne sont pas disponibles sur ce bureau</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Suivi du temps</translation>
    </message>
    <message>
        <source>Sync Completed</source>
        <translation>Synchronisation terminée</translation>
    </message>
    <message>
        <source>Synced %1 entries and %2 screenshots</source>
        <translation>Éléments synchronisés — saisies&#xa0;: %1, captures d&apos;écran&#xa0;: %2</translation>
    </message>
    <message>
        <source>Confirm Quit</source>
        <translation>Confirmer la fermeture</translation>
    </message>
    <message>
        <source>Tracking is active. Stop tracking and quit?</source>
        <translation>Le suivi est en cours. Arrêter le suivi et quitter&#x202f;?</translation>
    </message>
    <message>
        <source>All Tasks</source>
        <translation>Toutes les tâches</translation>
    </message>
    <message>
        <source>Unknown Project</source>
        <translation>Projet inconnu</translation>
    </message>
    <message>
        <source>Search projects &amp; tasks</source>
        <translation>Chercher projets &amp; tâches</translation>
    </message>
    <message>
        <source>Search projects and tasks</source>
        <translation>Rechercher des projets et des tâches</translation>
    </message>
    <message>
        <source>PROJECTS</source>
        <translation>PROJETS</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projets</translation>
    </message>
    <message>
        <source>↻ Sync Projects</source>
        <translation>↻ Synchroniser les projets</translation>
    </message>
    <message>
        <source>Sync projects from the server</source>
        <translation>Synchroniser les projets depuis le serveur</translation>
    </message>
    <message>
        <source>Select a Project</source>
        <translation>Sélectionnez un projet</translation>
    </message>
    <message>
        <source>AVAILABLE TASKS</source>
        <translation>TÂCHES DISPONIBLES</translation>
    </message>
    <message>
        <source>No Tasks (Offline)</source>
        <translation>Aucune tâche (hors ligne)</translation>
    </message>
    <message>
        <source>Overview: All Tasks</source>
        <translation>Vue d&apos;ensemble&#xa0;: toutes les tâches</translation>
    </message>
    <message>
        <source>No Project</source>
        <translation>Aucun projet</translation>
    </message>
    <message>
        <source>Please select a project first</source>
        <translation>Veuillez d&apos;abord sélectionner un projet</translation>
    </message>
    <message>
        <source>Worked Today: %1h %2m %3s</source>
        <translation>Travaillé aujourd&apos;hui&#xa0;: %1&#xa0;h %2&#xa0;min %3&#xa0;s</translation>
    </message>
    <message>
        <source>Worked Today: %1h %2m</source>
        <translation>Travaillé aujourd&apos;hui&#xa0;: %1&#xa0;h %2&#xa0;min</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Profile menu</source>
        <translation>Menu du profil</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Chronomètre</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Tableau de bord</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Select a task to start tracking</source>
        <translation>Sélectionnez une tâche pour démarrer le suivi</translation>
    </message>
    <message>
        <source>Projects &amp; Tasks</source>
        <translation>Projets &amp; tâches</translation>
    </message>
    <message>
        <source>Start tracking</source>
        <translation>Démarrer le suivi</translation>
    </message>
    <message>
        <source>Stop tracking</source>
        <translation>Arrêter le suivi</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>Signed Out</source>
        <translation>Déconnexion effectuée</translation>
    </message>
    <message>
        <source>You have been signed out successfully.</source>
        <translation>Votre session a bien été fermée.</translation>
    </message>
    <message>
        <source>Entry %1</source>
        <translation>Saisie %1</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Capture d&apos;écran</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 — refused %n times</source>
        <translation>
            <numerusform>%1 du %2 — refusée %n fois</numerusform>
            <numerusform>%1 du %2 — refusée %n fois</numerusform>
        </translation>
    </message>
    <message>
        <source>Entry start</source>
        <translation>Début de saisie</translation>
    </message>
    <message>
        <source>Entry stop</source>
        <translation>Fin de saisie</translation>
    </message>
</context>
<context>
    <name>TrackingSession</name>
    <message>
        <source>Your last session ended at %1, when the agent stopped</source>
        <translation>Votre dernière session s&apos;est terminée à %1, à l&apos;arrêt de l&apos;agent</translation>
    </message>
    <message>
        <source>Tracking stopped: this task was stopped on the server, perhaps from another device</source>
        <translation>Suivi arrêté&#xa0;: cette tâche a été arrêtée sur le serveur, peut-être depuis un autre appareil</translation>
    </message>
</context>
<context>
    <name>TrayStatus</name>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Not tracking · %1</source>
        <translation>Aucun suivi · %1</translation>
    </message>
    <message>
        <source>Tracking %1 · %2:%3 · %4</source>
        <translation>Suivi&#xa0;: %1 · %2:%3 · %4</translation>
    </message>
</context>
<context>
    <name>WaylandProbes</name>
    <message>
        <source>no idle service has answered yet, so idle stops are off</source>
        <translation>aucun service d&apos;inactivité n&apos;a encore répondu&#xa0;: les arrêts pour inactivité sont désactivés</translation>
    </message>
    <message>
        <source>idle time from %1</source>
        <translation>temps d&apos;inactivité fourni par %1</translation>
    </message>
    <message>
        <source>screenshots not available</source>
        <translation>captures d&apos;écran non disponibles</translation>
    </message>
    <message>
        <source>screenshots through the desktop portal</source>
        <translation>captures d&apos;écran via le portail du bureau</translation>
    </message>
    <message>
        <source>Wayland desktop: %1; %2; keyboard and mouse counts, active window and open windows not available.</source>
        <translation>Bureau Wayland&#xa0;: %1&#x202f;; %2&#x202f;; compteurs du clavier et de la souris, fenêtre active et fenêtres ouvertes non disponibles.</translation>
    </message>
</context>
<context>
    <name>WindowsDesktop</name>
    <message>
        <source>Idle time, keyboard and mouse activity, windows and screenshots come from the operating system.</source>
        <translation>Le temps d&apos;inactivité, l&apos;activité du clavier et de la souris, les fenêtres et les captures d&apos;écran proviennent du système d&apos;exploitation.</translation>
    </message>
</context>
</TS>

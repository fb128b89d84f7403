<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AppEntry</name>
    <message>
        <source>Error initializing settings: %1</source>
        <translation>Fehler beim Initialisieren der Einstellungen: %1</translation>
    </message>
</context>
<context>
    <name>ConnectionConfigDialog</name>
    <message>
        <source>Connection Settings</source>
        <translation>Verbindungseinstellungen</translation>
    </message>
    <message>
        <source>Close connection settings</source>
        <translation>Verbindungseinstellungen schließen</translation>
    </message>
    <message>
        <source>Configure your Odoo server details.</source>
        <translation>Geben Sie die Daten Ihres Odoo-Servers ein.</translation>
    </message>
    <message>
        <source>Server URL (e.g. https://mycompany.odoo.com)</source>
        <translation>Server-URL (z. B. https://mycompany.odoo.com)</translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation>Server-URL</translation>
    </message>
    <message>
        <source>Database Name</source>
        <translation>Datenbankname</translation>
    </message>
    <message>
        <source>Database name</source>
        <translation>Datenbankname</translation>
    </message>
    <message>
        <source>Save Configuration</source>
        <translation>Konfiguration speichern</translation>
    </message>
    <message>
        <source>Missing Fields</source>
        <translation>Fehlende Angaben</translation>
    </message>
    <message>
        <source>Please enter both Server URL and Database Name.</source>
        <translation>Bitte geben Sie die Server-URL und den Datenbanknamen ein.</translation>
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
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1m</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Task %1</source>
        <translation>Aufgabe %1</translation>
    </message>
</context>
<context>
    <name>DashboardTaskRow</name>
    <message>
        <source>Share of today for %1</source>
        <translation>Anteil von %1 an heute</translation>
    </message>
</context>
<context>
    <name>DashboardView</name>
    <message>
        <source>Dashboard Overview</source>
        <translation>Dashboard-Übersicht</translation>
    </message>
    <message>
        <source>Time Worked Today</source>
        <translation>Heutige Arbeitszeit</translation>
    </message>
    <message>
        <source>Active Tasks</source>
        <translation>Aktive Aufgaben</translation>
    </message>
    <message>
        <source>Top Performing Tasks</source>
        <translation>Aufgaben mit der meisten Zeit</translation>
    </message>
    <message>
        <source>No activity recorded today.
Start tracking to see your stats here.</source>
        <translation>Heute wurde noch keine Aktivität erfasst.
Starten Sie die Zeiterfassung, um hier Ihre Statistik zu sehen.</translation>
    </message>
</context>
<context>
    <name>GalleryShot</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Withheld: private window</source>
        <translation>Zurückgehalten: privates Fenster</translation>
    </message>
    <message>
        <source>Withheld: excluded window</source>
        <translation>Zurückgehalten: ausgeschlossenes Fenster</translation>
    </message>
    <message>
        <source>Withheld by you</source>
        <translation>Von Ihnen zurückgehalten</translation>
    </message>
    <message>
        <source>Withheld</source>
        <translation>Zurückgehalten</translation>
    </message>
</context>
<context>
    <name>IdleDialog</name>
    <message>
        <source>Are you still working?</source>
        <translation>Arbeiten Sie noch?</translation>
    </message>
    <message>
        <source>Hi. It seems you were away.
Will you start working now, or are you still on break?</source>
        <translation>Hallo! Sie waren anscheinend abwesend.
Arbeiten Sie jetzt weiter oder machen Sie noch Pause?</translation>
    </message>
    <message>
        <source>Count the %1 min as work</source>
        <translation>Die %1 min als Arbeitszeit zählen</translation>
    </message>
    <message>
        <source>I&apos;M ON BREAK</source>
        <translation>ICH MACHE PAUSE</translation>
    </message>
    <message>
        <source>I&apos;m on break</source>
        <translation>Ich mache Pause</translation>
    </message>
    <message>
        <source>START WORKING AGAIN</source>
        <translation>WEITERARBEITEN</translation>
    </message>
    <message>
        <source>Start working again</source>
        <translation>Weiterarbeiten</translation>
    </message>
    <message>
        <source>The %1 min since %2 were counted as work.</source>
        <translation>Die %1 min seit %2 wurden als Arbeitszeit gezählt.</translation>
    </message>
    <message>
        <source>The server could not take the away time off: the %1 min since %2 stay counted as work.</source>
        <translation>Der Server konnte die Abwesenheit nicht abziehen: Die %1 min seit %2 bleiben als Arbeitszeit gezählt.</translation>
    </message>
    <message>
        <source>The %1 min since %2 were not counted as work: the entry ends at %2.</source>
        <translation>Die %1 min seit %2 wurden nicht als Arbeitszeit gezählt: Der Eintrag endet um %2.</translation>
    </message>
    <message>
        <source>You were idle for: %1m %2s</source>
        <translation>Inaktive Zeit: %1 min %2 s</translation>
    </message>
</context>
<context>
    <name>LinuxDesktop</name>
    <message>
        <source>X11 desktop: idle time, keyboard and mouse activity, active window, open windows and screenshots from the X server.</source>
        <translation>X11-Desktop: Inaktivitätszeit, Tastatur- und Mausaktivität, aktives Fenster, offene Fenster und Screenshots vom X-Server.</translation>
    </message>
</context>
<context>
    <name>LoginWorker</name>
    <message>
        <source>❌ Error: %1</source>
        <translation>❌ Fehler: %1</translation>
    </message>
    <message>
        <source>❌ Error: unknown failure</source>
        <translation>❌ Fehler: unbekannte Ursache</translation>
    </message>
</context>
<context>
    <name>ModernLoginDialog</name>
    <message>
        <source>Startup Failed</source>
        <translation>Start fehlgeschlagen</translation>
    </message>
    <message>
        <source>Time Tracking - Login</source>
        <translation>Zeiterfassung - Anmelden</translation>
    </message>
    <message>
        <source>⚠️ Please configure connection settings first.</source>
        <translation>⚠️ Bitte richten Sie zuerst die Verbindungseinstellungen ein.</translation>
    </message>
    <message>
        <source>⚠️ Please enter username and password</source>
        <translation>⚠️ Bitte geben Sie Benutzername und Passwort ein</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Verbindung wird hergestellt...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Authentifizierung...</translation>
    </message>
    <message>
        <source>Starting Agent...</source>
        <translation>Agent wird gestartet...</translation>
    </message>
    <message>
        <source>Error initializing main window: %1</source>
        <translation>Fehler beim Initialisieren des Hauptfensters: %1</translation>
    </message>
    <message>
        <source>Configuration Saved.</source>
        <translation>Konfiguration gespeichert.</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Zeiterfassung</translation>
    </message>
    <message>
        <source>DESKTOP AGENT</source>
        <translation>DESKTOP-AGENT</translation>
    </message>
    <message>
        <source>Enterprise time tracking and productivity analysis framework</source>
        <translation>Zeiterfassung und Produktivitätsanalyse für Unternehmen</translation>
    </message>
    <message>
        <source>Welcome Back</source>
        <translation>Willkommen zurück</translation>
    </message>
    <message>
        <source>Please enter your details to sign in.</source>
        <translation>Bitte geben Sie Ihre Anmeldedaten ein.</translation>
    </message>
    <message>
        <source>Email or user name</source>
        <translation>E-Mail oder Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Angemeldet bleiben</translation>
    </message>
    <message>
        <source>⚙️ Connection Settings</source>
        <translation>⚙️ Verbindungseinstellungen</translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation>Verbindungseinstellungen</translation>
    </message>
    <message>
        <source>Exit Application</source>
        <translation>Anwendung beenden</translation>
    </message>
    <message>
        <source>👤  Email / Username</source>
        <translation>👤  E-Mail / Benutzername</translation>
    </message>
    <message>
        <source>🔒  Password</source>
        <translation>🔒  Passwort</translation>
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
        <translation>Ja</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
</context>
<context>
    <name>ModernScreenshotCard</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Delete Screenshot</source>
        <translation>Screenshot löschen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this screenshot? This cannot be undone.</source>
        <translation>Möchten Sie diesen Screenshot wirklich löschen? Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Failed to delete screenshot.</source>
        <translation>Der Screenshot konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Screenshot Viewer</source>
        <translation>Screenshot-Ansicht</translation>
    </message>
    <message>
        <source>No Image</source>
        <translation>Kein Bild</translation>
    </message>
    <message>
        <source>Withhold</source>
        <translation>Zurückhalten</translation>
    </message>
    <message>
        <source>Withhold this screenshot</source>
        <translation>Diesen Screenshot zurückhalten</translation>
    </message>
    <message>
        <source>Screenshot %1 %2: %3</source>
        <translation>Screenshot %1 %2: %3</translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Password to sign in again</source>
        <translation>Passwort für die erneute Anmeldung</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Sign in again</source>
        <translation>Erneut anmelden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Dismiss the notice</source>
        <translation>Hinweis schließen</translation>
    </message>
</context>
<context>
    <name>OfflineTimeLedger</name>
    <message>
        <source>This server does not keep offline times: work done offline is dated when it is sent</source>
        <translation>Dieser Server übernimmt keine Offline-Zeiten: Offline geleistete Arbeit wird beim Senden datiert</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 of work done offline was dated when it was sent</source>
        <translation>%1 offline geleistete Arbeit wurde beim Senden datiert</translation>
    </message>
    <message>
        <source>This server does not keep offline times: %1</source>
        <translation>Dieser Server übernimmt keine Offline-Zeiten: %1</translation>
    </message>
    <message>
        <source>This server does not keep offline times: the %1 the computer slept were counted as work</source>
        <translation>Dieser Server übernimmt keine Offline-Zeiten: Die %1, in denen der Computer im Ruhezustand war, wurden als Arbeitszeit gezählt</translation>
    </message>
</context>
<context>
    <name>ProxyChoiceRow</name>
    <message>
        <source>Proxy:</source>
        <translation>Proxy:</translation>
    </message>
    <message>
        <source>system</source>
        <translation>System</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>this one:</source>
        <translation>dieser:</translation>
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
        <translation>Proxy: System, keiner oder dieser: die URL des Proxys</translation>
    </message>
    <message>
        <source>Please enter the proxy&apos;s address, or choose another proxy setting.</source>
        <translation>Bitte geben Sie die Adresse des Proxys ein oder wählen Sie eine andere Proxy-Einstellung.</translation>
    </message>
    <message>
        <source>The proxy address holds a password, which would be stored as plain text. Enter it without the password.</source>
        <translation>Die Proxy-Adresse enthält ein Passwort, das im Klartext gespeichert würde. Geben Sie sie ohne das Passwort ein.</translation>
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
        <translation>Screenshot-Prüfung</translation>
    </message>
    <message>
        <source>Screenshot waiting to be sent</source>
        <translation>Screenshot wartet auf das Senden</translation>
    </message>
    <message>
        <source>New screenshot</source>
        <translation>Neuer Screenshot</translation>
    </message>
    <message>
        <source>Withhold</source>
        <translation>Zurückhalten</translation>
    </message>
    <message>
        <source>Withhold this screenshot</source>
        <translation>Diesen Screenshot zurückhalten</translation>
    </message>
</context>
<context>
    <name>ScreenshotPolicy</name>
    <message>
        <source>Screenshots every %1 min, blurred</source>
        <translation>Screenshots alle %1 min, unscharf</translation>
    </message>
    <message>
        <source>Screenshots every %1 min</source>
        <translation>Screenshots alle %1 min</translation>
    </message>
    <message>
        <source>private browser windows</source>
        <translation>private Browserfenster</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>never of: %1</source>
        <translation>nie von: %1</translation>
    </message>
    <message>
        <source>you can withhold each one for %1 s</source>
        <translation>Sie können jeden %1 s lang zurückhalten</translation>
    </message>
</context>
<context>
    <name>ScreenshotReview</name>
    <message>
        <source>sending in %1 s</source>
        <translation>wird in %1 s gesendet</translation>
    </message>
</context>
<context>
    <name>ScreenshotViewer</name>
    <message>
        <source>Actual size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Show at actual size</source>
        <translation>In Originalgröße anzeigen</translation>
    </message>
    <message>
        <source>Close viewer</source>
        <translation>Ansicht schließen</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>Captured: %1 | Activity: Mouse: %2, Keyboard: %3</source>
        <translation>Aufgenommen: %1 | Aktivität: Maus: %2, Tastatur: %3</translation>
    </message>
    <message>
        <source>Screenshot captured %1</source>
        <translation>Screenshot aufgenommen: %1</translation>
    </message>
    <message>
        <source>Delete Screenshot</source>
        <translation>Screenshot löschen</translation>
    </message>
</context>
<context>
    <name>ScreenshotsView</name>
    <message>
        <source>Activity Screenshots</source>
        <translation>Aktivitäts-Screenshots</translation>
    </message>
    <message>
        <source>Captured automatically while tracking time</source>
        <translation>Während der Zeiterfassung automatisch aufgenommen</translation>
    </message>
    <message>
        <source>Refresh Gallery</source>
        <translation>Galerie aktualisieren</translation>
    </message>
    <message>
        <source>No screenshots captured yet</source>
        <translation>Noch keine Screenshots aufgenommen</translation>
    </message>
    <message>
        <source>Screenshots will appear here once tracking starts</source>
        <translation>Screenshots erscheinen hier, sobald die Zeiterfassung läuft</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Application Settings</source>
        <translation>Anwendungseinstellungen</translation>
    </message>
    <message>
        <source>Close settings without saving</source>
        <translation>Einstellungen ohne Speichern schließen</translation>
    </message>
    <message>
        <source>Configure your connection details below.</source>
        <translation>Geben Sie unten Ihre Verbindungsdaten ein.</translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation>Server-URL</translation>
    </message>
    <message>
        <source>Database Name</source>
        <translation>Datenbankname</translation>
    </message>
    <message>
        <source>Screenshot policy</source>
        <translation>Screenshot-Regeln</translation>
    </message>
    <message>
        <source>Refused by the server:
%1</source>
        <translation>Vom Server abgelehnt:
%1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Restart</source>
        <translation>Speichern &amp;&amp; neu starten</translation>
    </message>
    <message>
        <source>Save settings and close the application</source>
        <translation>Einstellungen speichern und Anwendung schließen</translation>
    </message>
    <message>
        <source>Invalid Input</source>
        <translation>Ungültige Eingabe</translation>
    </message>
    <message>
        <source>Server URL and Database are required.</source>
        <translation>Server-URL und Datenbank sind erforderlich.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Settings Saved</source>
        <translation>Einstellungen gespeichert</translation>
    </message>
    <message>
        <source>Application will now close to apply changes.
Please manually restart the application.</source>
        <translation>Die Anwendung wird jetzt geschlossen, um die Änderungen zu übernehmen.
Bitte starten Sie die Anwendung danach selbst neu.</translation>
    </message>
</context>
<context>
    <name>SignInMessages</name>
    <message>
        <source>❌ Cannot reach the server. Check the address and your network.</source>
        <translation>❌ Der Server ist nicht erreichbar. Prüfen Sie die Adresse und Ihr Netzwerk.</translation>
    </message>
    <message>
        <source>❌ The server&apos;s certificate is not trusted.</source>
        <translation>❌ Das Zertifikat des Servers ist nicht vertrauenswürdig.</translation>
    </message>
    <message>
        <source>❌ The server offers only an outdated TLS version.</source>
        <translation>❌ Der Server bietet nur eine veraltete TLS-Version an.</translation>
    </message>
    <message>
        <source>❌ The proxy refused the connection: it asks for a user name and password.</source>
        <translation>❌ Der Proxy hat die Verbindung abgelehnt: Er verlangt Benutzername und Passwort.</translation>
    </message>
    <message>
        <source>❌ Database &quot;%1&quot; not found on this server.</source>
        <translation>❌ Datenbank „%1“ wurde auf diesem Server nicht gefunden.</translation>
    </message>
    <message>
        <source>❌ This account needs two-factor sign-in, which the agent does not support.</source>
        <translation>❌ Dieses Konto erfordert eine Zwei-Faktor-Anmeldung, die der Agent nicht unterstützt.</translation>
    </message>
    <message>
        <source>❌ Login failed. Check credentials.</source>
        <translation>❌ Anmeldung fehlgeschlagen. Prüfen Sie Ihre Zugangsdaten.</translation>
    </message>
    <message>
        <source>❌ Error: %1</source>
        <translation>❌ Fehler: %1</translation>
    </message>
</context>
<context>
    <name>SplashImage</name>
    <message>
        <source>Time Tracking</source>
        <translation>Zeiterfassung</translation>
    </message>
    <message>
        <source>DESKTOP AGENT</source>
        <translation>DESKTOP-AGENT</translation>
    </message>
    <message>
        <source>Authenticating &amp; establishing secure connection...</source>
        <translation>Authentifizierung &amp; Aufbau einer sicheren Verbindung...</translation>
    </message>
</context>
<context>
    <name>StatusNotices</name>
    <message>
        <source>Signing in…</source>
        <translation>Anmeldung…</translation>
    </message>
    <message>
        <source>❌ Login failed. Check credentials.</source>
        <translation>❌ Anmeldung fehlgeschlagen. Prüfen Sie Ihre Zugangsdaten.</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Zeiterfassung</translation>
    </message>
    <message>
        <source>The server signed you out. Sign in again to send your time.</source>
        <translation>Der Server hat Sie abgemeldet. Melden Sie sich erneut an, um Ihre Zeit zu senden.</translation>
    </message>
    <message>
        <source>The server signed you in as a different user, so nothing is sent. Sign out and sign in again to send your time.</source>
        <translation>Der Server hat Sie als anderen Benutzer angemeldet, daher wird nichts gesendet. Melden Sie sich ab und erneut an, um Ihre Zeit zu senden.</translation>
    </message>
    <message>
        <source>Your time is not being saved on this computer: %1</source>
        <translation>Ihre Zeit wird auf diesem Computer nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>Free disk space or check permissions of %1</source>
        <translation>Geben Sie Speicherplatz frei oder prüfen Sie die Berechtigungen von %1</translation>
    </message>
    <message>
        <source>Idle time is not available on this desktop, so idle stops are off.</source>
        <translation>Auf diesem Desktop ist die Inaktivitätszeit nicht verfügbar, daher ist das Stoppen bei Inaktivität aus.</translation>
    </message>
    <message>
        <source>Your password could not be saved: this desktop has no working keyring. You will be asked for it at the next start.</source>
        <translation>Ihr Passwort konnte nicht gespeichert werden: Dieser Desktop hat keinen funktionierenden Schlüsselbund. Sie werden beim nächsten Start danach gefragt.</translation>
    </message>
</context>
<context>
    <name>SyncState</name>
    <message numerus="yes">
        <source>%n entries waiting</source>
        <translation>
            <numerusform>%n Eintrag wartet</numerusform>
            <numerusform>%n Einträge warten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n screenshots waiting</source>
        <translation>
            <numerusform>%n Screenshot wartet</numerusform>
            <numerusform>%n Screenshots warten</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2 waiting</source>
        <translation>%1 und %2 warten</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n screenshots</source>
        <translation>
            <numerusform>%n Screenshot</numerusform>
            <numerusform>%n Screenshots</numerusform>
        </translation>
    </message>
    <message>
        <source>Signed out by the server</source>
        <translation>Vom Server abgemeldet</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Wird gesendet…</translation>
    </message>
    <message>
        <source>Not saving on this computer</source>
        <translation>Keine Speicherung auf diesem Computer</translation>
    </message>
    <message>
        <source>Up to date · %1</source>
        <translation>Aktuell · %1</translation>
    </message>
    <message numerus="yes">
        <source>%n items refused by the server — open Settings for details</source>
        <translation>
            <numerusform>%n Element vom Server abgelehnt — Details in den Einstellungen</numerusform>
            <numerusform>%n Elemente vom Server abgelehnt — Details in den Einstellungen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncWorker</name>
    <message>
        <source>its file was deleted (%1)</source>
        <translation>die lokale Datei wurde gelöscht (%1)</translation>
    </message>
    <message>
        <source>its file was replaced (%1)</source>
        <translation>die lokale Datei wurde ersetzt (%1)</translation>
    </message>
</context>
<context>
    <name>TaskItem</name>
    <message>
        <source>Start Tracking</source>
        <translation>Zeiterfassung starten</translation>
    </message>
    <message>
        <source>Start tracking %1</source>
        <translation>Zeiterfassung für %1 starten</translation>
    </message>
    <message>
        <source>Untitled Task</source>
        <translation>Unbenannte Aufgabe</translation>
    </message>
</context>
<context>
    <name>TimeTrackingMainWindow</name>
    <message>
        <source>Time Tracking - Idle: %1s (Active: %2s)</source>
        <translation>Zeiterfassung - Inaktiv: %1 s (Aktiv: %2 s)</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>Screenshots</translation>
    </message>
    <message>
        <source>Screenshots are not available on this desktop</source>
        <translation>Auf diesem Desktop sind keine Screenshots verfügbar</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Zeiterfassung</translation>
    </message>
    <message>
        <source>Sync Completed</source>
        <translation>Synchronisierung abgeschlossen</translation>
    </message>
    <message>
        <source>Synced %1 entries and %2 screenshots</source>
        <translation>%1 Einträge und %2 Screenshots synchronisiert</translation>
    </message>
    <message>
        <source>Confirm Quit</source>
        <translation>Beenden bestätigen</translation>
    </message>
    <message>
        <source>Tracking is active. Stop tracking and quit?</source>
        <translation>Die Zeiterfassung läuft. Zeiterfassung stoppen und beenden?</translation>
    </message>
    <message>
        <source>All Tasks</source>
        <translation>Alle Aufgaben</translation>
    </message>
    <message>
        <source>Unknown Project</source>
        <translation>Unbekanntes Projekt</translation>
    </message>
    <message>
        <source>Search projects &amp; tasks</source>
        <translation>Projekte &amp; Aufgaben suchen</translation>
    </message>
    <message>
        <source>Search projects and tasks</source>
        <translation>Projekte und Aufgaben suchen</translation>
    </message>
    <message>
        <source>PROJECTS</source>
        <translation>PROJEKTE</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>↻ Sync Projects</source>
        <translation>↻ Projekte synchronisieren</translation>
    </message>
    <message>
        <source>Sync projects from the server</source>
        <translation>Projekte vom Server synchronisieren</translation>
    </message>
    <message>
        <source>Select a Project</source>
        <translation>Projekt auswählen</translation>
    </message>
    <message>
        <source>AVAILABLE TASKS</source>
        <translation>VERFÜGBARE AUFGABEN</translation>
    </message>
    <message>
        <source>No Tasks (Offline)</source>
        <translation>Keine Aufgaben (offline)</translation>
    </message>
    <message>
        <source>Overview: All Tasks</source>
        <translation>Übersicht: Alle Aufgaben</translation>
    </message>
    <message>
        <source>No Project</source>
        <translation>Kein Projekt</translation>
    </message>
    <message>
        <source>Please select a project first</source>
        <translation>Bitte wählen Sie zuerst ein Projekt aus</translation>
    </message>
    <message>
        <source>Worked Today: %1h %2m %3s</source>
        <translation>Heute gearbeitet: %1 h %2 min %3 s</translation>
    </message>
    <message>
        <source>Worked Today: %1h %2m</source>
        <translation>Heute gearbeitet: %1 h %2 min</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Profile menu</source>
        <translation>Profilmenü</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Dashboard</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Select a task to start tracking</source>
        <translation>Aufgabe für die Zeiterfassung wählen</translation>
    </message>
    <message>
        <source>Projects &amp; Tasks</source>
        <translation>Projekte &amp; Aufgaben</translation>
    </message>
    <message>
        <source>Start tracking</source>
        <translation>Zeiterfassung starten</translation>
    </message>
    <message>
        <source>Stop tracking</source>
        <translation>Zeiterfassung stoppen</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Signed Out</source>
        <translation>Abgemeldet</translation>
    </message>
    <message>
        <source>You have been signed out successfully.</source>
        <translation>Sie wurden erfolgreich abgemeldet.</translation>
    </message>
    <message>
        <source>Entry %1</source>
        <translation>Eintrag %1</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Screenshot</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 — refused %n times</source>
        <translation>
            <numerusform>%1 vom %2 — %n-mal abgelehnt</numerusform>
            <numerusform>%1 vom %2 — %n-mal abgelehnt</numerusform>
        </translation>
    </message>
    <message>
        <source>Entry start</source>
        <translation>Eintragsbeginn</translation>
    </message>
    <message>
        <source>Entry stop</source>
        <translation>Eintragsende</translation>
    </message>
</context>
<context>
    <name>TrackingSession</name>
    <message>
        <source>Your last session ended at %1, when the agent stopped</source>
        <translation>Ihre letzte Zeiterfassung endete um %1, als der Agent beendet wurde</translation>
    </message>
    <message>
        <source>Tracking stopped: this task was stopped on the server, perhaps from another device</source>
        <translation>Zeiterfassung gestoppt: Diese Aufgabe wurde auf dem Server gestoppt, vielleicht von einem anderen Gerät aus</translation>
    </message>
</context>
<context>
    <name>TrayStatus</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Not tracking · %1</source>
        <translation>Keine Zeiterfassung · %1</translation>
    </message>
    <message>
        <source>Tracking %1 · %2:%3 · %4</source>
        <translation>Zeiterfassung: %1 · %2:%3 · %4</translation>
    </message>
</context>
<context>
    <name>WaylandProbes</name>
    <message>
        <source>no idle service has answered yet, so idle stops are off</source>
        <translation>noch kein Inaktivitätsdienst hat geantwortet, daher ist das Stoppen bei Inaktivität aus</translation>
    </message>
    <message>
        <source>idle time from %1</source>
        <translation>Inaktivitätszeit von %1</translation>
    </message>
    <message>
        <source>screenshots not available</source>
        <translation>Screenshots nicht verfügbar</translation>
    </message>
    <message>
        <source>screenshots through the desktop portal</source>
        <translation>Screenshots über das Desktop-Portal</translation>
    </message>
    <message>
        <source>Wayland desktop: %1; %2; keyboard and mouse counts, active window and open windows not available.</source>
        <translation>Wayland-Desktop: %1; %2; Tastatur- und Mauszähler, aktives Fenster und offene Fenster nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>WindowsDesktop</name>
    <message>
        <source>Idle time, keyboard and mouse activity, windows and screenshots come from the operating system.</source>
        <translation>Inaktivitätszeit, Tastatur- und Mausaktivität, Fenster und Screenshots kommen vom Betriebssystem.</translation>
    </message>
</context>
</TS>

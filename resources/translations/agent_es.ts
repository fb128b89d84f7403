<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AppEntry</name>
    <message>
        <source>Error initializing settings: %1</source>
        <translation>Error al inicializar los ajustes: %1</translation>
    </message>
</context>
<context>
    <name>ConnectionConfigDialog</name>
    <message>
        <source>Connection Settings</source>
        <translation>Ajustes de conexión</translation>
    </message>
    <message>
        <source>Close connection settings</source>
        <translation>Cerrar los ajustes de conexión</translation>
    </message>
    <message>
        <source>Configure your Odoo server details.</source>
        <translation>Configure los datos de su servidor Odoo.</translation>
    </message>
    <message>
        <source>Server URL (e.g. https://mycompany.odoo.com)</source>
        <translation>URL del servidor (p. ej., https://mycompany.odoo.com)</translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation>URL del servidor</translation>
    </message>
    <message>
        <source>Database Name</source>
        <translation>Nombre de la base de datos</translation>
    </message>
    <message>
        <source>Database name</source>
        <translation>Nombre de la base de datos</translation>
    </message>
    <message>
        <source>Save Configuration</source>
        <translation>Guardar configuración</translation>
    </message>
    <message>
        <source>Missing Fields</source>
        <translation>Faltan campos</translation>
    </message>
    <message>
        <source>Please enter both Server URL and Database Name.</source>
        <translation>Introduzca la URL del servidor y el nombre de la base de datos.</translation>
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
        <translation>Tarea %1</translation>
    </message>
</context>
<context>
    <name>DashboardTaskRow</name>
    <message>
        <source>Share of today for %1</source>
        <translation>Proporción del día para %1</translation>
    </message>
</context>
<context>
    <name>DashboardView</name>
    <message>
        <source>Dashboard Overview</source>
        <translation>Resumen del tablero</translation>
    </message>
    <message>
        <source>Time Worked Today</source>
        <translation>Tiempo trabajado hoy</translation>
    </message>
    <message>
        <source>Active Tasks</source>
        <translation>Tareas activas</translation>
    </message>
    <message>
        <source>Top Performing Tasks</source>
        <translation>Tareas principales</translation>
    </message>
    <message>
        <source>No activity recorded today.
Start tracking to see your stats here.</source>
        <translation>Hoy no se ha registrado actividad.
Inicie el seguimiento para ver aquí sus estadísticas.</translation>
    </message>
</context>
<context>
    <name>GalleryShot</name>
    <message>
        <source>Unknown</source>
        <translation>Ventana desconocida</translation>
    </message>
    <message>
        <source>Withheld: private window</source>
        <translation>Retenida: ventana privada</translation>
    </message>
    <message>
        <source>Withheld: excluded window</source>
        <translation>Retenida: ventana excluida</translation>
    </message>
    <message>
        <source>Withheld by you</source>
        <translation>Retenida por usted</translation>
    </message>
    <message>
        <source>Withheld</source>
        <translation>Retenida</translation>
    </message>
</context>
<context>
    <name>IdleDialog</name>
    <message>
        <source>Are you still working?</source>
        <translation>¿Sigue trabajando?</translation>
    </message>
    <message>
        <source>Hi. It seems you were away.
Will you start working now, or are you still on break?</source>
        <translation>Hola. Parece que se ha ausentado.
¿Va a empezar a trabajar ahora o sigue en pausa?</translation>
    </message>
    <message>
        <source>Count the %1 min as work</source>
        <translation>Contar %1&#xa0;min como trabajo</translation>
    </message>
    <message>
        <source>I&apos;M ON BREAK</source>
        <translation>ESTOY EN PAUSA</translation>
    </message>
    <message>
        <source>I&apos;m on break</source>
        <translation>Estoy en pausa</translation>
    </message>
    <message>
        <source>START WORKING AGAIN</source>
        <translation>VOLVER A TRABAJAR</translation>
    </message>
    <message>
        <source>Start working again</source>
        <translation>Volver a trabajar</translation>
    </message>
    <message>
        <source>The %1 min since %2 were counted as work.</source>
        <translation>El tiempo desde las %2 (%1&#xa0;min) se contó como trabajo.</translation>
    </message>
    <message>
        <source>The server could not take the away time off: the %1 min since %2 stay counted as work.</source>
        <translation>El servidor no pudo descontar el tiempo de ausencia: el tiempo desde las %2 (%1&#xa0;min) sigue contando como trabajo.</translation>
    </message>
    <message>
        <source>The %1 min since %2 were not counted as work: the entry ends at %2.</source>
        <translation>El tiempo desde las %2 (%1&#xa0;min) no se contó como trabajo: el registro termina a las %2.</translation>
    </message>
    <message>
        <source>You were idle for: %1m %2s</source>
        <translation>Tiempo de inactividad: %1&#xa0;min %2&#xa0;s</translation>
    </message>
</context>
<context>
    <name>LinuxDesktop</name>
    <message>
        <source>X11 desktop: idle time, keyboard and mouse activity, active window, open windows and screenshots from the X server.</source>
        <translation>Escritorio X11: tiempo de inactividad, actividad del teclado y del ratón, ventana activa, ventanas abiertas y capturas de pantalla proporcionados por el servidor X.</translation>
    </message>
</context>
<context>
    <name>LoginWorker</name>
    <message>
        <source>❌ Error: %1</source>
        <translation>❌ Error: %1</translation>
    </message>
    <message>
        <source>❌ Error: unknown failure</source>
        <translation>❌ Error: fallo desconocido</translation>
    </message>
</context>
<context>
    <name>ModernLoginDialog</name>
    <message>
        <source>Startup Failed</source>
        <translation>Error al iniciar</translation>
    </message>
    <message>
        <source>Time Tracking - Login</source>
        <translation>Control horario - Iniciar sesión</translation>
    </message>
    <message>
        <source>⚠️ Please configure connection settings first.</source>
        <translation>⚠️ Configure primero los ajustes de conexión.</translation>
    </message>
    <message>
        <source>⚠️ Please enter username and password</source>
        <translation>⚠️ Introduzca el nombre de usuario y la contraseña</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Conectando...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>Autenticando...</translation>
    </message>
    <message>
        <source>Starting Agent...</source>
        <translation>Iniciando el agente...</translation>
    </message>
    <message>
        <source>Error initializing main window: %1</source>
        <translation>Error al inicializar la ventana principal: %1</translation>
    </message>
    <message>
        <source>Configuration Saved.</source>
        <translation>Configuración guardada.</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Control horario</translation>
    </message>
    <message>
        <source>DESKTOP AGENT</source>
        <translation>AGENTE DE ESCRITORIO</translation>
    </message>
    <message>
        <source>Enterprise time tracking and productivity analysis framework</source>
        <translation>Seguimiento del tiempo y análisis de la productividad para empresas</translation>
    </message>
    <message>
        <source>Welcome Back</source>
        <translation>Hola de nuevo</translation>
    </message>
    <message>
        <source>Please enter your details to sign in.</source>
        <translation>Introduzca sus datos para iniciar sesión.</translation>
    </message>
    <message>
        <source>Email or user name</source>
        <translation>Correo electrónico o nombre de usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Recordarme</translation>
    </message>
    <message>
        <source>⚙️ Connection Settings</source>
        <translation>⚙️ Ajustes de conexión</translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation>Ajustes de conexión</translation>
    </message>
    <message>
        <source>Exit Application</source>
        <translation>Salir de la aplicación</translation>
    </message>
    <message>
        <source>👤  Email / Username</source>
        <translation>👤  Correo electrónico / Usuario</translation>
    </message>
    <message>
        <source>🔒  Password</source>
        <translation>🔒  Contraseña</translation>
    </message>
</context>
<context>
    <name>ModernMessageBox</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Pregunta</translation>
    </message>
</context>
<context>
    <name>ModernScreenshotCard</name>
    <message>
        <source>Unknown</source>
        <translation>Fecha desconocida</translation>
    </message>
    <message>
        <source>Delete Screenshot</source>
        <translation>Eliminar captura de pantalla</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this screenshot? This cannot be undone.</source>
        <translation>¿Seguro que desea eliminar esta captura de pantalla? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Failed to delete screenshot.</source>
        <translation>No se pudo eliminar la captura de pantalla.</translation>
    </message>
    <message>
        <source>Screenshot Viewer</source>
        <translation>Visor de capturas de pantalla</translation>
    </message>
    <message>
        <source>No Image</source>
        <translation>Sin imagen</translation>
    </message>
    <message>
        <source>Withhold</source>
        <translation>Retener</translation>
    </message>
    <message>
        <source>Withhold this screenshot</source>
        <translation>Retener esta captura de pantalla</translation>
    </message>
    <message>
        <source>Screenshot %1 %2: %3</source>
        <translation>Captura de pantalla %1 %2: %3</translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Password to sign in again</source>
        <translation>Contraseña para volver a iniciar sesión</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Sign in again</source>
        <translation>Volver a iniciar sesión</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Dismiss the notice</source>
        <translation>Descartar el aviso</translation>
    </message>
</context>
<context>
    <name>OfflineTimeLedger</name>
    <message>
        <source>This server does not keep offline times: work done offline is dated when it is sent</source>
        <translation>Este servidor no conserva las horas del trabajo sin conexión: ese trabajo se fecha en el momento de su envío</translation>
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
        <translation>%1 de trabajo sin conexión fechado en el momento de su envío</translation>
    </message>
    <message>
        <source>This server does not keep offline times: %1</source>
        <translation>Este servidor no conserva las horas del trabajo sin conexión: %1</translation>
    </message>
    <message>
        <source>This server does not keep offline times: the %1 the computer slept were counted as work</source>
        <translation>Este servidor no conserva las horas del trabajo sin conexión: los %1 que el equipo estuvo en suspensión se contaron como trabajo</translation>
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
        <translation>sistema</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>this one:</source>
        <translation>este:</translation>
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
        <translation>Proxy: sistema, ninguno o este: la URL del proxy</translation>
    </message>
    <message>
        <source>Please enter the proxy&apos;s address, or choose another proxy setting.</source>
        <translation>Introduzca la dirección del proxy o elija otro ajuste de proxy.</translation>
    </message>
    <message>
        <source>The proxy address holds a password, which would be stored as plain text. Enter it without the password.</source>
        <translation>La dirección del proxy contiene una contraseña, que se guardaría sin cifrar. Introdúzcala sin la contraseña.</translation>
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
        <translation>Revisión de la captura de pantalla</translation>
    </message>
    <message>
        <source>Screenshot waiting to be sent</source>
        <translation>Captura de pantalla pendiente de envío</translation>
    </message>
    <message>
        <source>New screenshot</source>
        <translation>Nueva captura de pantalla</translation>
    </message>
    <message>
        <source>Withhold</source>
        <translation>Retener</translation>
    </message>
    <message>
        <source>Withhold this screenshot</source>
        <translation>Retener esta captura de pantalla</translation>
    </message>
</context>
<context>
    <name>ScreenshotPolicy</name>
    <message>
        <source>Screenshots every %1 min, blurred</source>
        <translation>Capturas de pantalla cada %1&#xa0;min, difuminadas</translation>
    </message>
    <message>
        <source>Screenshots every %1 min</source>
        <translation>Capturas de pantalla cada %1&#xa0;min</translation>
    </message>
    <message>
        <source>private browser windows</source>
        <translation>ventanas de navegación privada</translation>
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
        <translation>nunca de: %1</translation>
    </message>
    <message>
        <source>you can withhold each one for %1 s</source>
        <translation>puede retener cada una durante %1&#xa0;s</translation>
    </message>
</context>
<context>
    <name>ScreenshotReview</name>
    <message>
        <source>sending in %1 s</source>
        <translation>envío en %1&#xa0;s</translation>
    </message>
</context>
<context>
    <name>ScreenshotViewer</name>
    <message>
        <source>Actual size</source>
        <translation>Tamaño real</translation>
    </message>
    <message>
        <source>Show at actual size</source>
        <translation>Mostrar a tamaño real</translation>
    </message>
    <message>
        <source>Close viewer</source>
        <translation>Cerrar el visor</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Captura de pantalla</translation>
    </message>
    <message>
        <source>Captured: %1 | Activity: Mouse: %2, Keyboard: %3</source>
        <translation>Tomada: %1 | Actividad: ratón: %2, teclado: %3</translation>
    </message>
    <message>
        <source>Screenshot captured %1</source>
        <translation>Captura de pantalla tomada el %1</translation>
    </message>
    <message>
        <source>Delete Screenshot</source>
        <translation>Eliminar captura de pantalla</translation>
    </message>
</context>
<context>
    <name>ScreenshotsView</name>
    <message>
        <source>Activity Screenshots</source>
        <translation>Capturas de pantalla de la actividad</translation>
    </message>
    <message>
        <source>Captured automatically while tracking time</source>
        <translation>Tomadas automáticamente durante el seguimiento del tiempo</translation>
    </message>
    <message>
        <source>Refresh Gallery</source>
        <translation>Actualizar galería</translation>
    </message>
    <message>
        <source>No screenshots captured yet</source>
        <translation>Aún no hay capturas de pantalla</translation>
    </message>
    <message>
        <source>Screenshots will appear here once tracking starts</source>
        <translation>Las capturas de pantalla aparecerán aquí cuando comience el seguimiento</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Application Settings</source>
        <translation>Ajustes de la aplicación</translation>
    </message>
    <message>
        <source>Close settings without saving</source>
        <translation>Cerrar los ajustes sin guardar</translation>
    </message>
    <message>
        <source>Configure your connection details below.</source>
        <translation>Configure a continuación los datos de conexión.</translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation>URL del servidor</translation>
    </message>
    <message>
        <source>Database Name</source>
        <translation>Nombre de la base de datos</translation>
    </message>
    <message>
        <source>Screenshot policy</source>
        <translation>Política de capturas de pantalla</translation>
    </message>
    <message>
        <source>Refused by the server:
%1</source>
        <translation>Rechazado por el servidor:
%1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Restart</source>
        <translation>Guardar y reiniciar</translation>
    </message>
    <message>
        <source>Save settings and close the application</source>
        <translation>Guardar los ajustes y cerrar la aplicación</translation>
    </message>
    <message>
        <source>Invalid Input</source>
        <translation>Entrada no válida</translation>
    </message>
    <message>
        <source>Server URL and Database are required.</source>
        <translation>La URL del servidor y la base de datos son obligatorias.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Settings Saved</source>
        <translation>Ajustes guardados</translation>
    </message>
    <message>
        <source>Application will now close to apply changes.
Please manually restart the application.</source>
        <translation>La aplicación se cerrará para aplicar los cambios.
Vuelva a abrirla manualmente.</translation>
    </message>
</context>
<context>
    <name>SignInMessages</name>
    <message>
        <source>❌ Cannot reach the server. Check the address and your network.</source>
        <translation>❌ No se puede conectar con el servidor. Compruebe la dirección y su red.</translation>
    </message>
    <message>
        <source>❌ The server&apos;s certificate is not trusted.</source>
        <translation>❌ El certificado del servidor no es de confianza.</translation>
    </message>
    <message>
        <source>❌ The server offers only an outdated TLS version.</source>
        <translation>❌ El servidor solo ofrece una versión obsoleta de TLS.</translation>
    </message>
    <message>
        <source>❌ The proxy refused the connection: it asks for a user name and password.</source>
        <translation>❌ El proxy rechazó la conexión: solicita un nombre de usuario y una contraseña.</translation>
    </message>
    <message>
        <source>❌ Database &quot;%1&quot; not found on this server.</source>
        <translation>❌ No se encontró la base de datos «%1» en este servidor.</translation>
    </message>
    <message>
        <source>❌ This account needs two-factor sign-in, which the agent does not support.</source>
        <translation>❌ Esta cuenta requiere autenticación de dos factores, que el agente no admite.</translation>
    </message>
    <message>
        <source>❌ Login failed. Check credentials.</source>
        <translation>❌ Error al iniciar sesión. Compruebe sus credenciales.</translation>
    </message>
    <message>
        <source>❌ Error: %1</source>
        <translation>❌ Error: %1</translation>
    </message>
</context>
<context>
    <name>SplashImage</name>
    <message>
        <source>Time Tracking</source>
        <translation>Control horario</translation>
    </message>
    <message>
        <source>DESKTOP AGENT</source>
        <translation>AGENTE DE ESCRITORIO</translation>
    </message>
    <message>
        <source>Authenticating &amp; establishing secure connection...</source>
        <translation>Autenticación &amp; establecimiento de una conexión segura...</translation>
    </message>
</context>
<context>
    <name>StatusNotices</name>
    <message>
        <source>Signing in…</source>
        <translation>Iniciando sesión…</translation>
    </message>
    <message>
        <source>❌ Login failed. Check credentials.</source>
        <translation>❌ Error al iniciar sesión. Compruebe sus credenciales.</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Control horario</translation>
    </message>
    <message>
        <source>The server signed you out. Sign in again to send your time.</source>
        <translation>El servidor cerró su sesión. Vuelva a iniciar sesión para enviar su tiempo.</translation>
    </message>
    <message>
        <source>The server signed you in as a different user, so nothing is sent. Sign out and sign in again to send your time.</source>
        <translation>El servidor abrió la sesión de otro usuario, así que no se envía nada. Cierre sesión y vuelva a iniciarla para enviar su tiempo.</translation>
    </message>
    <message>
        <source>Your time is not being saved on this computer: %1</source>
        <translation>Su tiempo no se está guardando en este equipo: %1</translation>
    </message>
    <message>
        <source>Free disk space or check permissions of %1</source>
        <translation>Libere espacio en disco o compruebe los permisos de %1</translation>
    </message>
    <message>
        <source>Idle time is not available on this desktop, so idle stops are off.</source>
        <translation>El tiempo de inactividad no está disponible en este escritorio, así que las paradas por inactividad están desactivadas.</translation>
    </message>
    <message>
        <source>Your password could not be saved: this desktop has no working keyring. You will be asked for it at the next start.</source>
        <translation>No se pudo guardar su contraseña: este escritorio no tiene un llavero que funcione. Se le pedirá de nuevo en el próximo inicio.</translation>
    </message>
</context>
<context>
    <name>SyncState</name>
    <message numerus="yes">
        <source>%n entries waiting</source>
        <translation>
            <numerusform>%n registro pendiente</numerusform>
            <numerusform>%n registros pendientes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n screenshots waiting</source>
        <translation>
            <numerusform>%n captura de pantalla pendiente</numerusform>
            <numerusform>%n capturas de pantalla pendientes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2 waiting</source>
        <translation>%1 y %2 pendientes</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n registro</numerusform>
            <numerusform>%n registros</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n screenshots</source>
        <translation>
            <numerusform>%n captura de pantalla</numerusform>
            <numerusform>%n capturas de pantalla</numerusform>
        </translation>
    </message>
    <message>
        <source>Signed out by the server</source>
        <translation>Sesión cerrada por el servidor</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Enviando…</translation>
    </message>
    <message>
        <source>Not saving on this computer</source>
        <translation>No se guarda en este equipo</translation>
    </message>
    <message>
        <source>Up to date · %1</source>
        <translation>Actualizado · %1</translation>
    </message>
    <message numerus="yes">
        <source>%n items refused by the server — open Settings for details</source>
        <translation>
            <numerusform>%n elemento rechazado por el servidor — abra Ajustes para ver los detalles</numerusform>
            <numerusform>%n elementos rechazados por el servidor — abra Ajustes para ver los detalles</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncWorker</name>
    <message>
        <source>its file was deleted (%1)</source>
        <translation>su archivo se eliminó (%1)</translation>
    </message>
    <message>
        <source>its file was replaced (%1)</source>
        <translation>su archivo se reemplazó (%1)</translation>
    </message>
</context>
<context>
    <name>TaskItem</name>
    <message>
        <source>Start Tracking</source>
        <translation>Iniciar seguimiento</translation>
    </message>
    <message>
        <source>Start tracking %1</source>
        <translation>Iniciar el seguimiento de %1</translation>
    </message>
    <message>
        <source>Untitled Task</source>
        <translation>Tarea sin título</translation>
    </message>
</context>
<context>
    <name>TimeTrackingMainWindow</name>
    <message>
        <source>Time Tracking - Idle: %1s (Active: %2s)</source>
        <translation>Control horario - Inactividad: %1&#xa0;s (actividad: %2&#xa0;s)</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>Capturas de pantalla</translation>
    </message>
    <message>
        <source>Screenshots are not available on this desktop</source>
        <translation>Las capturas de pantalla no están disponibles en este escritorio</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>Control horario</translation>
    </message>
    <message>
        <source>Sync Completed</source>
        <translation>Sincronización completada</translation>
    </message>
    <message>
        <source>Synced %1 entries and %2 screenshots</source>
        <translation>Elementos sincronizados — registros: %1, capturas de pantalla: %2</translation>
    </message>
    <message>
        <source>Confirm Quit</source>
        <translation>Confirmar salida</translation>
    </message>
    <message>
        <source>Tracking is active. Stop tracking and quit?</source>
        <translation>El seguimiento está en curso. ¿Detener el seguimiento y salir?</translation>
    </message>
    <message>
        <source>All Tasks</source>
        <translation>Todas las tareas</translation>
    </message>
    <message>
        <source>Unknown Project</source>
        <translation>Proyecto desconocido</translation>
    </message>
    <message>
        <source>Search projects &amp; tasks</source>
        <translation>Buscar proyectos &amp; tareas</translation>
    </message>
    <message>
        <source>Search projects and tasks</source>
        <translation>Buscar proyectos y tareas</translation>
    </message>
    <message>
        <source>PROJECTS</source>
        <translation>PROYECTOS</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Proyectos</translation>
    </message>
    <message>
        <source>↻ Sync Projects</source>
        <translation>↻ Sincronizar proyectos</translation>
    </message>
    <message>
        <source>Sync projects from the server</source>
        <translation>Sincronizar los proyectos desde el servidor</translation>
    </message>
    <message>
        <source>Select a Project</source>
        <translation>Seleccione un proyecto</translation>
    </message>
    <message>
        <source>AVAILABLE TASKS</source>
        <translation>TAREAS DISPONIBLES</translation>
    </message>
    <message>
        <source>No Tasks (Offline)</source>
        <translation>Sin tareas (sin conexión)</translation>
    </message>
    <message>
        <source>Overview: All Tasks</source>
        <translation>Resumen: todas las tareas</translation>
    </message>
    <message>
        <source>No Project</source>
        <translation>Sin proyecto</translation>
    </message>
    <message>
        <source>Please select a project first</source>
        <translation>Seleccione primero un proyecto</translation>
    </message>
    <message>
        <source>Worked Today: %1h %2m %3s</source>
        <translation>Trabajado hoy: %1&#xa0;h %2&#xa0;min %3&#xa0;s</translation>
    </message>
    <message>
        <source>Worked Today: %1h %2m</source>
        <translation>Trabajado hoy: %1&#xa0;h %2&#xa0;min</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Profile menu</source>
        <translation>Menú del perfil</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Cronómetro</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Tablero</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Select a task to start tracking</source>
        <translation>Seleccione una tarea para iniciar el seguimiento</translation>
    </message>
    <message>
        <source>Projects &amp; Tasks</source>
        <translation>Proyectos &amp; tareas</translation>
    </message>
    <message>
        <source>Start tracking</source>
        <translation>Iniciar seguimiento</translation>
    </message>
    <message>
        <source>Stop tracking</source>
        <translation>Detener seguimiento</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Signed Out</source>
        <translation>Sesión cerrada</translation>
    </message>
    <message>
        <source>You have been signed out successfully.</source>
        <translation>Ha cerrado sesión correctamente.</translation>
    </message>
    <message>
        <source>Entry %1</source>
        <translation>Registro %1</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Captura de pantalla</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 — refused %n times</source>
        <translation>
            <numerusform>%1 del %2 — %n rechazo</numerusform>
            <numerusform>%1 del %2 — %n rechazos</numerusform>
        </translation>
    </message>
    <message>
        <source>Entry start</source>
        <translation>Inicio de registro</translation>
    </message>
    <message>
        <source>Entry stop</source>
        <translation>Fin de registro</translation>
    </message>
</context>
<context>
    <name>TrackingSession</name>
    <message>
        <source>Your last session ended at %1, when the agent stopped</source>
        <translation>Su última sesión de seguimiento terminó a las %1, cuando se detuvo el agente</translation>
    </message>
    <message>
        <source>Tracking stopped: this task was stopped on the server, perhaps from another device</source>
        <translation>Seguimiento detenido: esta tarea se detuvo en el servidor, quizá desde otro dispositivo</translation>
    </message>
</context>
<context>
    <name>TrayStatus</name>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Not tracking · %1</source>
        <translation>Sin seguimiento · %1</translation>
    </message>
    <message>
        <source>Tracking %1 · %2:%3 · %4</source>
        <translation>Seguimiento: %1 · %2:%3 · %4</translation>
    </message>
</context>
<context>
    <name>WaylandProbes</name>
    <message>
        <source>no idle service has answered yet, so idle stops are off</source>
        <translation>ningún servicio de inactividad ha respondido aún, así que las paradas por inactividad están desactivadas</translation>
    </message>
    <message>
        <source>idle time from %1</source>
        <translation>tiempo de inactividad de %1</translation>
    </message>
    <message>
        <source>screenshots not available</source>
        <translation>capturas de pantalla no disponibles</translation>
    </message>
    <message>
        <source>screenshots through the desktop portal</source>
        <translation>capturas de pantalla mediante el portal del escritorio</translation>
    </message>
    <message>
        <source>Wayland desktop: %1; %2; keyboard and mouse counts, active window and open windows not available.</source>
        <translation>Escritorio Wayland: %1; %2; recuentos de teclado y ratón, ventana activa y ventanas abiertas no disponibles.</translation>
    </message>
</context>
<context>
    <name>WindowsDesktop</name>
    <message>
        <source>Idle time, keyboard and mouse activity, windows and screenshots come from the operating system.</source>
        <translation>El tiempo de inactividad, la actividad del teclado y del ratón, las ventanas y las capturas de pantalla provienen del sistema operativo.</translation>
    </message>
</context>
</TS>

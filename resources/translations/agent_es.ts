<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AppEntry</name>
    <message>
        <source>Error initializing settings: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectionConfigDialog</name>
    <message>
        <source>Connection Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close connection settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure your Odoo server details.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server URL (e.g. https://mycompany.odoo.com)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing Fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter both Server URL and Database Name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DashboardFigures</name>
    <message>
        <source>%1h %2m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DashboardTaskRow</name>
    <message>
        <source>Share of today for %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DashboardView</name>
    <message>
        <source>Dashboard Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Worked Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Performing Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No activity recorded today.
Start tracking to see your stats here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GalleryShot</name>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withheld: private window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withheld: excluded window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withheld by you</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withheld</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IdleDialog</name>
    <message>
        <source>Are you still working?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hi. It seems you were away.
Will you start working now, or are you still on break?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count the %1 min as work</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&apos;M ON BREAK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&apos;m on break</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>START WORKING AGAIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start working again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 min since %2 were counted as work.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server could not take the away time off: the %1 min since %2 stay counted as work.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 min since %2 were not counted as work: the entry ends at %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You were idle for: %1m %2s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinuxDesktop</name>
    <message>
        <source>X11 desktop: idle time, keyboard and mouse activity, active window, open windows and screenshots from the X server.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoginWorker</name>
    <message>
        <source>❌ Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>❌ Error: unknown failure</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModernLoginDialog</name>
    <message>
        <source>Startup Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Tracking - Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>⚠️ Please configure connection settings first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>⚠️ Please enter username and password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting Agent...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error initializing main window: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration Saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DESKTOP AGENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enterprise time tracking and productivity analysis framework</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your details to sign in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email or user name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>⚙️ Connection Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>👤  Email / Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🔒  Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModernMessageBox</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModernScreenshotCard</name>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this screenshot? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete screenshot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot Viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withhold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withhold this screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot %1 %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password to sign in again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss the notice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OfflineTimeLedger</name>
    <message>
        <source>This server does not keep offline times: work done offline is dated when it is sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of work done offline was dated when it was sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This server does not keep offline times: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProxyChoiceRow</name>
    <message>
        <source>Proxy:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this one:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy: system, none, or this one: the proxy&apos;s URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the proxy&apos;s address, or choose another proxy setting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The proxy address holds a password, which would be stored as plain text. Enter it without the password.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReviewNotice</name>
    <message>
        <source>Screenshot review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot waiting to be sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withhold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withhold this screenshot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenshotPolicy</name>
    <message>
        <source>Screenshots every %1 min, blurred</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshots every %1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>private browser windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>never of: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>you can withhold each one for %1 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenshotReview</name>
    <message>
        <source>sending in %1 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenshotViewer</name>
    <message>
        <source>Actual size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show at actual size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Captured: %1 | Activity: Mouse: %2, Keyboard: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot captured %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenshotsView</name>
    <message>
        <source>Activity Screenshots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Captured automatically while tracking time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh Gallery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No screenshots captured yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshots will appear here once tracking starts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close settings without saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure your connection details below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused by the server:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;&amp; Restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save settings and close the application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server URL and Database are required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application will now close to apply changes.
Please manually restart the application.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SignInMessages</name>
    <message>
        <source>❌ Cannot reach the server. Check the address and your network.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>❌ The server&apos;s certificate is not trusted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>❌ The server offers only an outdated TLS version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>❌ The proxy refused the connection: it asks for a user name and password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>❌ Database &quot;%1&quot; not found on this server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>❌ This account needs two-factor sign-in, which the agent does not support.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>❌ Login failed. Check credentials.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>❌ Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SplashImage</name>
    <message>
        <source>Time Tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DESKTOP AGENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authenticating &amp; establishing secure connection...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusNotices</name>
    <message>
        <source>Signing in…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>❌ Login failed. Check credentials.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server signed you out. Sign in again to send your time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server signed you in as a different user, so nothing is sent. Sign out and sign in again to send your time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your time is not being saved on this computer: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free disk space or check permissions of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idle time is not available on this desktop, so idle stops are off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your password could not be saved: this desktop has no working keyring. You will be asked for it at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyncState</name>
    <message numerus="yes">
        <source>%n entries waiting</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n screenshots waiting</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2 waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n screenshots</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Signed out by the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saving on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up to date · %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n items refused by the server — open Settings for details</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncWorker</name>
    <message>
        <source>its file was deleted (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its file was replaced (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskItem</name>
    <message>
        <source>Start Tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start tracking %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled Task</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeTrackingMainWindow</name>
    <message>
        <source>Time Tracking - Idle: %1s (Active: %2s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshots are not available on this desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synced %1 entries and %2 screenshots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracking is active. Stop tracking and quit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search projects &amp; tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search projects and tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PROJECTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>↻ Sync Projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync projects from the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AVAILABLE TASKS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Tasks (Offline)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overview: All Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a project first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Worked Today: %1h %2m %3s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Worked Today: %1h %2m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a task to start tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projects &amp; Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signed Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have been signed out successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 — refused %n times</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TrackingSession</name>
    <message>
        <source>Your last session ended at %1, when the agent stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracking stopped: this task was stopped on the server, perhaps from another device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayStatus</name>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not tracking · %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracking %1 · %2:%3 · %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaylandProbes</name>
    <message>
        <source>no idle service has answered yet, so idle stops are off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>idle time from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>screenshots not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>screenshots through the desktop portal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wayland desktop: %1; %2; keyboard and mouse counts, active window and open windows not available.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowsDesktop</name>
    <message>
        <source>Idle time, keyboard and mouse activity, windows and screenshots come from the operating system.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

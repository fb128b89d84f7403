<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AppEntry</name>
    <message>
        <source>Error initializing settings: %1</source>
        <translation>初始化设置时出错：%1</translation>
    </message>
</context>
<context>
    <name>ConnectionConfigDialog</name>
    <message>
        <source>Connection Settings</source>
        <translation>连接设置</translation>
    </message>
    <message>
        <source>Close connection settings</source>
        <translation>关闭连接设置</translation>
    </message>
    <message>
        <source>Configure your Odoo server details.</source>
        <translation>请配置您的 Odoo 服务器信息。</translation>
    </message>
    <message>
        <source>Server URL (e.g. https://mycompany.odoo.com)</source>
        <translation>服务器 URL（例如 https://mycompany.odoo.com）</translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation>服务器 URL</translation>
    </message>
    <message>
        <source>Database Name</source>
        <translation>数据库名称</translation>
    </message>
    <message>
        <source>Database name</source>
        <translation>数据库名称</translation>
    </message>
    <message>
        <source>Save Configuration</source>
        <translation>保存配置</translation>
    </message>
    <message>
        <source>Missing Fields</source>
        <translation>信息不完整</translation>
    </message>
    <message>
        <source>Please enter both Server URL and Database Name.</source>
        <translation>请输入服务器 URL 和数据库名称。</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>代理</translation>
    </message>
</context>
<context>
    <name>DashboardFigures</name>
    <message>
        <source>%1h %2m</source>
        <translation>%1 小时 %2 分</translation>
    </message>
    <message>
        <source>%1m</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <source>Task %1</source>
        <translation>任务 %1</translation>
    </message>
</context>
<context>
    <name>DashboardTaskRow</name>
    <message>
        <source>Share of today for %1</source>
        <translation>%1 占今日的比例</translation>
    </message>
</context>
<context>
    <name>DashboardView</name>
    <message>
        <source>Dashboard Overview</source>
        <translation>仪表板概览</translation>
    </message>
    <message>
        <source>Time Worked Today</source>
        <translation>今日工作时间</translation>
    </message>
    <message>
        <source>Active Tasks</source>
        <translation>活跃任务</translation>
    </message>
    <message>
        <source>Top Performing Tasks</source>
        <translation>用时最多的任务</translation>
    </message>
    <message>
        <source>No activity recorded today.
Start tracking to see your stats here.</source>
        <translation>今天尚无活动记录。
开始计时后即可在此查看统计数据。</translation>
    </message>
</context>
<context>
    <name>GalleryShot</name>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Withheld: private window</source>
        <translation>已扣留：隐私窗口</translation>
    </message>
    <message>
        <source>Withheld: excluded window</source>
        <translation>已扣留：排除的窗口</translation>
    </message>
    <message>
        <source>Withheld by you</source>
        <translation>已由您扣留</translation>
    </message>
    <message>
        <source>Withheld</source>
        <translation>已扣留</translation>
    </message>
</context>
<context>
    <name>IdleDialog</name>
    <message>
        <source>Are you still working?</source>
        <translation>您还在工作吗？</translation>
    </message>
    <message>
        <source>Hi. It seems you were away.
Will you start working now, or are you still on break?</source>
        <translation>您好，您似乎离开了一会儿。
现在开始工作，还是仍在休息？</translation>
    </message>
    <message>
        <source>Count the %1 min as work</source>
        <translation>将这 %1 分钟计为工作时间</translation>
    </message>
    <message>
        <source>I&apos;M ON BREAK</source>
        <translation>我在休息</translation>
    </message>
    <message>
        <source>I&apos;m on break</source>
        <translation>我在休息</translation>
    </message>
    <message>
        <source>START WORKING AGAIN</source>
        <translation>继续工作</translation>
    </message>
    <message>
        <source>Start working again</source>
        <translation>继续工作</translation>
    </message>
    <message>
        <source>The %1 min since %2 were counted as work.</source>
        <translation>自 %2 起的 %1 分钟已计为工作时间。</translation>
    </message>
    <message>
        <source>The server could not take the away time off: the %1 min since %2 stay counted as work.</source>
        <translation>服务器无法扣除离开的时间：自 %2 起的 %1 分钟仍计为工作时间。</translation>
    </message>
    <message>
        <source>The %1 min since %2 were not counted as work: the entry ends at %2.</source>
        <translation>自 %2 起的 %1 分钟未计为工作时间：该记录于 %2 结束。</translation>
    </message>
    <message>
        <source>You were idle for: %1m %2s</source>
        <translation>您已空闲：%1 分 %2 秒</translation>
    </message>
</context>
<context>
    <name>LinuxDesktop</name>
    <message>
        <source>X11 desktop: idle time, keyboard and mouse activity, active window, open windows and screenshots from the X server.</source>
        <translation>X11 桌面：空闲时间、键盘和鼠标活动、活动窗口、打开的窗口和截图均来自 X 服务器。</translation>
    </message>
</context>
<context>
    <name>LoginWorker</name>
    <message>
        <source>❌ Error: %1</source>
        <translation>❌ 错误：%1</translation>
    </message>
    <message>
        <source>❌ Error: unknown failure</source>
        <translation>❌ 错误：未知原因</translation>
    </message>
</context>
<context>
    <name>ModernLoginDialog</name>
    <message>
        <source>Startup Failed</source>
        <translation>启动失败</translation>
    </message>
    <message>
        <source>Time Tracking - Login</source>
        <translation>工时跟踪 - 登录</translation>
    </message>
    <message>
        <source>⚠️ Please configure connection settings first.</source>
        <translation>⚠️ 请先配置连接设置。</translation>
    </message>
    <message>
        <source>⚠️ Please enter username and password</source>
        <translation>⚠️ 请输入用户名和密码</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>正在连接...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>正在验证身份...</translation>
    </message>
    <message>
        <source>Starting Agent...</source>
        <translation>正在启动客户端...</translation>
    </message>
    <message>
        <source>Error initializing main window: %1</source>
        <translation>初始化主窗口时出错：%1</translation>
    </message>
    <message>
        <source>Configuration Saved.</source>
        <translation>配置已保存。</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>工时跟踪</translation>
    </message>
    <message>
        <source>DESKTOP AGENT</source>
        <translation>桌面客户端</translation>
    </message>
    <message>
        <source>Enterprise time tracking and productivity analysis framework</source>
        <translation>企业工时跟踪与生产力分析平台</translation>
    </message>
    <message>
        <source>Welcome Back</source>
        <translation>欢迎回来</translation>
    </message>
    <message>
        <source>Please enter your details to sign in.</source>
        <translation>请输入您的登录信息。</translation>
    </message>
    <message>
        <source>Email or user name</source>
        <translation>电子邮件或用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>记住我</translation>
    </message>
    <message>
        <source>⚙️ Connection Settings</source>
        <translation>⚙️ 连接设置</translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation>连接设置</translation>
    </message>
    <message>
        <source>Exit Application</source>
        <translation>退出应用程序</translation>
    </message>
    <message>
        <source>👤  Email / Username</source>
        <translation>👤  电子邮件 / 用户名</translation>
    </message>
    <message>
        <source>🔒  Password</source>
        <translation>🔒  密码</translation>
    </message>
</context>
<context>
    <name>ModernMessageBox</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>询问</translation>
    </message>
</context>
<context>
    <name>ModernScreenshotCard</name>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Delete Screenshot</source>
        <translation>删除截图</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this screenshot? This cannot be undone.</source>
        <translation>确定要删除此截图吗？此操作无法撤消。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Failed to delete screenshot.</source>
        <translation>删除截图失败。</translation>
    </message>
    <message>
        <source>Screenshot Viewer</source>
        <translation>截图查看器</translation>
    </message>
    <message>
        <source>No Image</source>
        <translation>无图像</translation>
    </message>
    <message>
        <source>Withhold</source>
        <translation>扣留</translation>
    </message>
    <message>
        <source>Withhold this screenshot</source>
        <translation>扣留此截图</translation>
    </message>
    <message>
        <source>Screenshot %1 %2: %3</source>
        <translation>截图 %1 %2：%3</translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Password to sign in again</source>
        <translation>重新登录所需的密码</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Sign in again</source>
        <translation>重新登录</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Dismiss the notice</source>
        <translation>关闭此通知</translation>
    </message>
</context>
<context>
    <name>OfflineTimeLedger</name>
    <message>
        <source>This server does not keep offline times: work done offline is dated when it is sent</source>
        <translation>此服务器不保留离线时间：离线完成的工作按发送时间记录</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 分钟</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 小时 %2 分钟</translation>
    </message>
    <message>
        <source>%1 of work done offline was dated when it was sent</source>
        <translation>%1 的离线工作已按发送时间记录</translation>
    </message>
    <message>
        <source>This server does not keep offline times: %1</source>
        <translation>此服务器不保留离线时间：%1</translation>
    </message>
    <message>
        <source>This server does not keep offline times: the %1 the computer slept were counted as work</source>
        <translation>此服务器不保留离线时间：计算机休眠的 %1 被计为工作时间</translation>
    </message>
</context>
<context>
    <name>ProxyChoiceRow</name>
    <message>
        <source>Proxy:</source>
        <translation>代理：</translation>
    </message>
    <message>
        <source>system</source>
        <translation>系统</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>this one:</source>
        <translation>指定：</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>%1 %2 URL</source>
        <translation>%1%2URL</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>代理</translation>
    </message>
    <message>
        <source>Proxy: system, none, or this one: the proxy&apos;s URL</source>
        <translation>代理：系统、无，或指定：代理的 URL</translation>
    </message>
    <message>
        <source>Please enter the proxy&apos;s address, or choose another proxy setting.</source>
        <translation>请输入代理地址，或选择其他代理设置。</translation>
    </message>
    <message>
        <source>The proxy address holds a password, which would be stored as plain text. Enter it without the password.</source>
        <translation>代理地址中含有密码，密码将以明文形式存储。请输入不含密码的地址。</translation>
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
        <translation>截图确认</translation>
    </message>
    <message>
        <source>Screenshot waiting to be sent</source>
        <translation>截图等待发送</translation>
    </message>
    <message>
        <source>New screenshot</source>
        <translation>新截图</translation>
    </message>
    <message>
        <source>Withhold</source>
        <translation>扣留</translation>
    </message>
    <message>
        <source>Withhold this screenshot</source>
        <translation>扣留此截图</translation>
    </message>
</context>
<context>
    <name>ScreenshotPolicy</name>
    <message>
        <source>Screenshots every %1 min, blurred</source>
        <translation>每 %1 分钟截图一次，已模糊处理</translation>
    </message>
    <message>
        <source>Screenshots every %1 min</source>
        <translation>每 %1 分钟截图一次</translation>
    </message>
    <message>
        <source>private browser windows</source>
        <translation>浏览器隐私窗口</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1；%2</translation>
    </message>
    <message>
        <source>never of: %1</source>
        <translation>从不截取：%1</translation>
    </message>
    <message>
        <source>you can withhold each one for %1 s</source>
        <translation>每张截图可在 %1 秒内扣留</translation>
    </message>
</context>
<context>
    <name>ScreenshotReview</name>
    <message>
        <source>sending in %1 s</source>
        <translation>%1 秒后发送</translation>
    </message>
</context>
<context>
    <name>ScreenshotViewer</name>
    <message>
        <source>Actual size</source>
        <translation>实际大小</translation>
    </message>
    <message>
        <source>Show at actual size</source>
        <translation>以实际大小显示</translation>
    </message>
    <message>
        <source>Close viewer</source>
        <translation>关闭查看器</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>Captured: %1 | Activity: Mouse: %2, Keyboard: %3</source>
        <translation>截取时间：%1 | 活动：鼠标 %2，键盘 %3</translation>
    </message>
    <message>
        <source>Screenshot captured %1</source>
        <translation>截图，截取于 %1</translation>
    </message>
    <message>
        <source>Delete Screenshot</source>
        <translation>删除截图</translation>
    </message>
</context>
<context>
    <name>ScreenshotsView</name>
    <message>
        <source>Activity Screenshots</source>
        <translation>活动截图</translation>
    </message>
    <message>
        <source>Captured automatically while tracking time</source>
        <translation>计时期间自动截取</translation>
    </message>
    <message>
        <source>Refresh Gallery</source>
        <translation>刷新图库</translation>
    </message>
    <message>
        <source>No screenshots captured yet</source>
        <translation>暂无截图</translation>
    </message>
    <message>
        <source>Screenshots will appear here once tracking starts</source>
        <translation>开始计时后，截图将显示在此处</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Application Settings</source>
        <translation>应用程序设置</translation>
    </message>
    <message>
        <source>Close settings without saving</source>
        <translation>不保存并关闭设置</translation>
    </message>
    <message>
        <source>Configure your connection details below.</source>
        <translation>请在下方配置连接信息。</translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation>服务器 URL</translation>
    </message>
    <message>
        <source>Database Name</source>
        <translation>数据库名称</translation>
    </message>
    <message>
        <source>Screenshot policy</source>
        <translation>截图策略</translation>
    </message>
    <message>
        <source>Refused by the server:
%1</source>
        <translation>被服务器拒绝：
%1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Restart</source>
        <translation>保存并重启</translation>
    </message>
    <message>
        <source>Save settings and close the application</source>
        <translation>保存设置并关闭应用程序</translation>
    </message>
    <message>
        <source>Invalid Input</source>
        <translation>输入无效</translation>
    </message>
    <message>
        <source>Server URL and Database are required.</source>
        <translation>服务器 URL 和数据库为必填项。</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>代理</translation>
    </message>
    <message>
        <source>Settings Saved</source>
        <translation>设置已保存</translation>
    </message>
    <message>
        <source>Application will now close to apply changes.
Please manually restart the application.</source>
        <translation>应用程序将关闭以应用更改。
请手动重新启动应用程序。</translation>
    </message>
</context>
<context>
    <name>SignInMessages</name>
    <message>
        <source>❌ Cannot reach the server. Check the address and your network.</source>
        <translation>❌ 无法连接到服务器。请检查地址和网络。</translation>
    </message>
    <message>
        <source>❌ The server&apos;s certificate is not trusted.</source>
        <translation>❌ 服务器的证书不受信任。</translation>
    </message>
    <message>
        <source>❌ The server offers only an outdated TLS version.</source>
        <translation>❌ 服务器仅提供过时的 TLS 版本。</translation>
    </message>
    <message>
        <source>❌ The proxy refused the connection: it asks for a user name and password.</source>
        <translation>❌ 代理拒绝了连接：它要求提供用户名和密码。</translation>
    </message>
    <message>
        <source>❌ Database &quot;%1&quot; not found on this server.</source>
        <translation>❌ 此服务器上找不到数据库“%1”。</translation>
    </message>
    <message>
        <source>❌ This account needs two-factor sign-in, which the agent does not support.</source>
        <translation>❌ 此账户需要双重身份验证登录，而本客户端不支持。</translation>
    </message>
    <message>
        <source>❌ Login failed. Check credentials.</source>
        <translation>❌ 登录失败。请检查登录凭据。</translation>
    </message>
    <message>
        <source>❌ Error: %1</source>
        <translation>❌ 错误：%1</translation>
    </message>
</context>
<context>
    <name>SplashImage</name>
    <message>
        <source>Time Tracking</source>
        <translation>工时跟踪</translation>
    </message>
    <message>
        <source>DESKTOP AGENT</source>
        <translation>桌面客户端</translation>
    </message>
    <message>
        <source>Authenticating &amp; establishing secure connection...</source>
        <translation>正在验证身份 &amp; 建立安全连接...</translation>
    </message>
</context>
<context>
    <name>StatusNotices</name>
    <message>
        <source>Signing in…</source>
        <translation>正在登录…</translation>
    </message>
    <message>
        <source>❌ Login failed. Check credentials.</source>
        <translation>❌ 登录失败。请检查登录凭据。</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1。%2</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>工时跟踪</translation>
    </message>
    <message>
        <source>The server signed you out. Sign in again to send your time.</source>
        <translation>服务器已将您退出登录。请重新登录以发送您的工时。</translation>
    </message>
    <message>
        <source>The server signed you in as a different user, so nothing is sent. Sign out and sign in again to send your time.</source>
        <translation>服务器以另一个用户的身份登录了您，因此不会发送任何内容。请退出登录并重新登录以发送您的工时。</translation>
    </message>
    <message>
        <source>Your time is not being saved on this computer: %1</source>
        <translation>您的工时未能保存在此计算机上：%1</translation>
    </message>
    <message>
        <source>Free disk space or check permissions of %1</source>
        <translation>请释放磁盘空间或检查 %1 的权限</translation>
    </message>
    <message>
        <source>Idle time is not available on this desktop, so idle stops are off.</source>
        <translation>此桌面无法获取空闲时间，因此空闲时不会自动停止计时。</translation>
    </message>
    <message>
        <source>Your password could not be saved: this desktop has no working keyring. You will be asked for it at the next start.</source>
        <translation>无法保存您的密码：此桌面没有可用的密钥环。下次启动时将再次要求您输入密码。</translation>
    </message>
</context>
<context>
    <name>SyncState</name>
    <message numerus="yes">
        <source>%n entries waiting</source>
        <translation>
            <numerusform>%n 条记录待发送</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n screenshots waiting</source>
        <translation>
            <numerusform>%n 张截图待发送</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2 waiting</source>
        <translation>%1和%2待发送</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n 条记录</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n screenshots</source>
        <translation>
            <numerusform>%n 张截图</numerusform>
        </translation>
    </message>
    <message>
        <source>Signed out by the server</source>
        <translation>已被服务器退出登录</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>正在发送…</translation>
    </message>
    <message>
        <source>Not saving on this computer</source>
        <translation>未保存在此计算机上</translation>
    </message>
    <message>
        <source>Up to date · %1</source>
        <translation>已同步 · %1</translation>
    </message>
    <message numerus="yes">
        <source>%n items refused by the server — open Settings for details</source>
        <translation>
            <numerusform>%n 项被服务器拒绝 — 详情请打开设置</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncWorker</name>
    <message>
        <source>its file was deleted (%1)</source>
        <translation>本地数据文件已被删除（%1）</translation>
    </message>
    <message>
        <source>its file was replaced (%1)</source>
        <translation>本地数据文件已被替换（%1）</translation>
    </message>
</context>
<context>
    <name>TaskItem</name>
    <message>
        <source>Start Tracking</source>
        <translation>开始计时</translation>
    </message>
    <message>
        <source>Start tracking %1</source>
        <translation>开始为 %1 计时</translation>
    </message>
    <message>
        <source>Untitled Task</source>
        <translation>未命名任务</translation>
    </message>
</context>
<context>
    <name>TimeTrackingMainWindow</name>
    <message>
        <source>Time Tracking - Idle: %1s (Active: %2s)</source>
        <translation>工时跟踪 - 空闲：%1 秒（活动：%2 秒）</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>Screenshots are not available on this desktop</source>
        <translation>此桌面无法截图</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>工时跟踪</translation>
    </message>
    <message>
        <source>Sync Completed</source>
        <translation>同步完成</translation>
    </message>
    <message>
        <source>Synced %1 entries and %2 screenshots</source>
        <translation>已同步 %1 条记录和 %2 张截图</translation>
    </message>
    <message>
        <source>Confirm Quit</source>
        <translation>确认退出</translation>
    </message>
    <message>
        <source>Tracking is active. Stop tracking and quit?</source>
        <translation>正在计时。要停止计时并退出吗？</translation>
    </message>
    <message>
        <source>All Tasks</source>
        <translation>所有任务</translation>
    </message>
    <message>
        <source>Unknown Project</source>
        <translation>未知项目</translation>
    </message>
    <message>
        <source>Search projects &amp; tasks</source>
        <translation>搜索项目 &amp; 任务</translation>
    </message>
    <message>
        <source>Search projects and tasks</source>
        <translation>搜索项目和任务</translation>
    </message>
    <message>
        <source>PROJECTS</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>↻ Sync Projects</source>
        <translation>↻ 同步项目</translation>
    </message>
    <message>
        <source>Sync projects from the server</source>
        <translation>从服务器同步项目</translation>
    </message>
    <message>
        <source>Select a Project</source>
        <translation>选择项目</translation>
    </message>
    <message>
        <source>AVAILABLE TASKS</source>
        <translation>可用任务</translation>
    </message>
    <message>
        <source>No Tasks (Offline)</source>
        <translation>无任务（离线）</translation>
    </message>
    <message>
        <source>Overview: All Tasks</source>
        <translation>概览：所有任务</translation>
    </message>
    <message>
        <source>No Project</source>
        <translation>无项目</translation>
    </message>
    <message>
        <source>Please select a project first</source>
        <translation>请先选择一个项目</translation>
    </message>
    <message>
        <source>Worked Today: %1h %2m %3s</source>
        <translation>今日工作：%1 小时 %2 分 %3 秒</translation>
    </message>
    <message>
        <source>Worked Today: %1h %2m</source>
        <translation>今日工作：%1 小时 %2 分</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Profile menu</source>
        <translation>个人资料菜单</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>计时器</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>仪表板</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Select a task to start tracking</source>
        <translation>选择一个任务以开始计时</translation>
    </message>
    <message>
        <source>Projects &amp; Tasks</source>
        <translation>项目 &amp; 任务</translation>
    </message>
    <message>
        <source>Start tracking</source>
        <translation>开始计时</translation>
    </message>
    <message>
        <source>Stop tracking</source>
        <translation>停止计时</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>Signed Out</source>
        <translation>已退出登录</translation>
    </message>
    <message>
        <source>You have been signed out successfully.</source>
        <translation>您已成功退出登录。</translation>
    </message>
    <message>
        <source>Entry %1</source>
        <translation>记录 %1</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>截图</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 — refused %n times</source>
        <translation>
            <numerusform>%1（%2）— 被拒绝 %n 次</numerusform>
        </translation>
    </message>
    <message>
        <source>Entry start</source>
        <translation>记录开始</translation>
    </message>
    <message>
        <source>Entry stop</source>
        <translation>记录结束</translation>
    </message>
</context>
<context>
    <name>TrackingSession</name>
    <message>
        <source>Your last session ended at %1, when the agent stopped</source>
        <translation>您上次的计时于 %1 结束，当时客户端已停止运行</translation>
    </message>
    <message>
        <source>Tracking stopped: this task was stopped on the server, perhaps from another device</source>
        <translation>计时已停止：此任务已在服务器上停止，可能是在另一台设备上操作的</translation>
    </message>
</context>
<context>
    <name>TrayStatus</name>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Not tracking · %1</source>
        <translation>未计时 · %1</translation>
    </message>
    <message>
        <source>Tracking %1 · %2:%3 · %4</source>
        <translation>正在计时：%1 · %2:%3 · %4</translation>
    </message>
</context>
<context>
    <name>WaylandProbes</name>
    <message>
        <source>no idle service has answered yet, so idle stops are off</source>
        <translation>尚无空闲服务响应，因此空闲时不会自动停止计时</translation>
    </message>
    <message>
        <source>idle time from %1</source>
        <translation>空闲时间来自 %1</translation>
    </message>
    <message>
        <source>screenshots not available</source>
        <translation>无法截图</translation>
    </message>
    <message>
        <source>screenshots through the desktop portal</source>
        <translation>通过桌面门户截图</translation>
    </message>
    <message>
        <source>Wayland desktop: %1; %2; keyboard and mouse counts, active window and open windows not available.</source>
        <translation>Wayland 桌面：%1；%2；键盘和鼠标计数、活动窗口和打开的窗口不可用。</translation>
    </message>
</context>
<context>
    <name>WindowsDesktop</name>
    <message>
        <source>Idle time, keyboard and mouse activity, windows and screenshots come from the operating system.</source>
        <translation>空闲时间、键盘和鼠标活动、窗口和截图均来自操作系统。</translation>
    </message>
</context>
</TS>

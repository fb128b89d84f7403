<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>AppEntry</name>
    <message>
        <source>Error initializing settings: %1</source>
        <translation>خطأ في تهيئة الإعدادات: %1</translation>
    </message>
</context>
<context>
    <name>ConnectionConfigDialog</name>
    <message>
        <source>Connection Settings</source>
        <translation>إعدادات الاتصال</translation>
    </message>
    <message>
        <source>Close connection settings</source>
        <translation>إغلاق إعدادات الاتصال</translation>
    </message>
    <message>
        <source>Configure your Odoo server details.</source>
        <translation>اضبط بيانات خادم أودو الخاص بك.</translation>
    </message>
    <message>
        <source>Server URL (e.g. https://mycompany.odoo.com)</source>
        <translation>رابط الخادم (مثال: https://mycompany.odoo.com)</translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation>رابط الخادم</translation>
    </message>
    <message>
        <source>Database Name</source>
        <translation>اسم قاعدة البيانات</translation>
    </message>
    <message>
        <source>Database name</source>
        <translation>اسم قاعدة البيانات</translation>
    </message>
    <message>
        <source>Save Configuration</source>
        <translation>حفظ الإعدادات</translation>
    </message>
    <message>
        <source>Missing Fields</source>
        <translation>حقول ناقصة</translation>
    </message>
    <message>
        <source>Please enter both Server URL and Database Name.</source>
        <translation>يرجى إدخال رابط الخادم واسم قاعدة البيانات كليهما.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>الوكيل</translation>
    </message>
</context>
<context>
    <name>DashboardFigures</name>
    <message>
        <source>%1h %2m</source>
        <translation>%1س %2د</translation>
    </message>
    <message>
        <source>%1m</source>
        <translation>%1د</translation>
    </message>
    <message>
        <source>Task %1</source>
        <translation>المهمة %1</translation>
    </message>
</context>
<context>
    <name>DashboardTaskRow</name>
    <message>
        <source>Share of today for %1</source>
        <translation>حصة %1 من اليوم</translation>
    </message>
</context>
<context>
    <name>DashboardView</name>
    <message>
        <source>Dashboard Overview</source>
        <translation>نظرة عامة على لوحة البيانات</translation>
    </message>
    <message>
        <source>Time Worked Today</source>
        <translation>وقت العمل اليوم</translation>
    </message>
    <message>
        <source>Active Tasks</source>
        <translation>المهام النشطة</translation>
    </message>
    <message>
        <source>Top Performing Tasks</source>
        <translation>أبرز المهام</translation>
    </message>
    <message>
        <source>No activity recorded today.
Start tracking to see your stats here.</source>
        <translation>لم يُسجَّل أي نشاط اليوم.
ابدأ التتبع لترى إحصاءاتك هنا.</translation>
    </message>
</context>
<context>
    <name>GalleryShot</name>
    <message>
        <source>Unknown</source>
        <translation>غير معروف</translation>
    </message>
    <message>
        <source>Withheld: private window</source>
        <translation>محجوبة: نافذة خاصة</translation>
    </message>
    <message>
        <source>Withheld: excluded window</source>
        <translation>محجوبة: نافذة مستثناة</translation>
    </message>
    <message>
        <source>Withheld by you</source>
        <translation>حجبتَها بنفسك</translation>
    </message>
    <message>
        <source>Withheld</source>
        <translation>محجوبة</translation>
    </message>
</context>
<context>
    <name>IdleDialog</name>
    <message>
        <source>Are you still working?</source>
        <translation>هل ما زلت تعمل؟</translation>
    </message>
    <message>
        <source>Hi. It seems you were away.
Will you start working now, or are you still on break?</source>
        <translation>مرحبًا. يبدو أنك كنت بعيدًا.
هل ستبدأ العمل الآن، أم أنك ما زلت في استراحة؟</translation>
    </message>
    <message>
        <source>Count the %1 min as work</source>
        <translation>احتساب %1 د كوقت عمل</translation>
    </message>
    <message>
        <source>I&apos;M ON BREAK</source>
        <translation>أنا في استراحة</translation>
    </message>
    <message>
        <source>I&apos;m on break</source>
        <translation>أنا في استراحة</translation>
    </message>
    <message>
        <source>START WORKING AGAIN</source>
        <translation>استئناف العمل</translation>
    </message>
    <message>
        <source>Start working again</source>
        <translation>استئناف العمل</translation>
    </message>
    <message>
        <source>The %1 min since %2 were counted as work.</source>
        <translation>احتُسبت %1 د منذ %2 كوقت عمل.</translation>
    </message>
    <message>
        <source>The server could not take the away time off: the %1 min since %2 stay counted as work.</source>
        <translation>تعذّر على الخادم خصم وقت الغياب: تبقى %1 د منذ %2 محتسبة كوقت عمل.</translation>
    </message>
    <message>
        <source>The %1 min since %2 were not counted as work: the entry ends at %2.</source>
        <translation>لم تُحتسب %1 د منذ %2 كوقت عمل: ينتهي السجل عند %2.</translation>
    </message>
    <message>
        <source>You were idle for: %1m %2s</source>
        <translation>مدة عدم نشاطك: %1د %2ث</translation>
    </message>
</context>
<context>
    <name>LinuxDesktop</name>
    <message>
        <source>X11 desktop: idle time, keyboard and mouse activity, active window, open windows and screenshots from the X server.</source>
        <translation>سطح مكتب X11: مدة عدم النشاط، ونشاط لوحة المفاتيح والفأرة، والنافذة النشطة، والنوافذ المفتوحة، ولقطات الشاشة من خادم X.</translation>
    </message>
</context>
<context>
    <name>LoginWorker</name>
    <message>
        <source>❌ Error: %1</source>
        <translation>❌ خطأ: %1</translation>
    </message>
    <message>
        <source>❌ Error: unknown failure</source>
        <translation>❌ خطأ: عطل غير معروف</translation>
    </message>
</context>
<context>
    <name>ModernLoginDialog</name>
    <message>
        <source>Startup Failed</source>
        <translation>فشل بدء التشغيل</translation>
    </message>
    <message>
        <source>Time Tracking - Login</source>
        <translation>تتبع الوقت - تسجيل الدخول</translation>
    </message>
    <message>
        <source>⚠️ Please configure connection settings first.</source>
        <translation>⚠️ يرجى ضبط إعدادات الاتصال أولًا.</translation>
    </message>
    <message>
        <source>⚠️ Please enter username and password</source>
        <translation>⚠️ يرجى إدخال اسم المستخدم وكلمة المرور</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>جارٍ الاتصال...</translation>
    </message>
    <message>
        <source>Authenticating...</source>
        <translation>جارٍ التحقق من الهوية...</translation>
    </message>
    <message>
        <source>Starting Agent...</source>
        <translation>جارٍ بدء التطبيق...</translation>
    </message>
    <message>
        <source>Error initializing main window: %1</source>
        <translation>خطأ في تهيئة النافذة الرئيسية: %1</translation>
    </message>
    <message>
        <source>Configuration Saved.</source>
        <translation>تم حفظ الإعدادات.</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>تتبع الوقت</translation>
    </message>
    <message>
        <source>DESKTOP AGENT</source>
        <translation>تطبيق سطح المكتب</translation>
    </message>
    <message>
        <source>Enterprise time tracking and productivity analysis framework</source>
        <translation>منصة المؤسسات لتتبع الوقت وتحليل الإنتاجية</translation>
    </message>
    <message>
        <source>Welcome Back</source>
        <translation>مرحبًا بعودتك</translation>
    </message>
    <message>
        <source>Please enter your details to sign in.</source>
        <translation>أدخل بياناتك لتسجيل الدخول.</translation>
    </message>
    <message>
        <source>Email or user name</source>
        <translation>البريد الإلكتروني أو اسم المستخدم</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>تذكرني</translation>
    </message>
    <message>
        <source>⚙️ Connection Settings</source>
        <translation>⚙️ إعدادات الاتصال</translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation>إعدادات الاتصال</translation>
    </message>
    <message>
        <source>Exit Application</source>
        <translation>إنهاء التطبيق</translation>
    </message>
    <message>
        <source>👤  Email / Username</source>
        <translation>👤  البريد الإلكتروني / اسم المستخدم</translation>
    </message>
    <message>
        <source>🔒  Password</source>
        <translation>🔒  كلمة المرور</translation>
    </message>
</context>
<context>
    <name>ModernMessageBox</name>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>No</source>
        <translation>لا</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>معلومات</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>تحذير</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>سؤال</translation>
    </message>
</context>
<context>
    <name>ModernScreenshotCard</name>
    <message>
        <source>Unknown</source>
        <translation>غير معروف</translation>
    </message>
    <message>
        <source>Delete Screenshot</source>
        <translation>حذف لقطة الشاشة</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this screenshot? This cannot be undone.</source>
        <translation>هل تريد بالتأكيد حذف لقطة الشاشة هذه؟ لا يمكن التراجع عن ذلك.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Failed to delete screenshot.</source>
        <translation>تعذّر حذف لقطة الشاشة.</translation>
    </message>
    <message>
        <source>Screenshot Viewer</source>
        <translation>عارض لقطات الشاشة</translation>
    </message>
    <message>
        <source>No Image</source>
        <translation>لا توجد صورة</translation>
    </message>
    <message>
        <source>Withhold</source>
        <translation>حجب</translation>
    </message>
    <message>
        <source>Withhold this screenshot</source>
        <translation>حجب لقطة الشاشة هذه</translation>
    </message>
    <message>
        <source>Screenshot %1 %2: %3</source>
        <translation>لقطة شاشة %1 %2: %3</translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Password to sign in again</source>
        <translation>كلمة المرور لإعادة تسجيل الدخول</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>Sign in again</source>
        <translation>إعادة تسجيل الدخول</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Dismiss the notice</source>
        <translation>إخفاء التنبيه</translation>
    </message>
</context>
<context>
    <name>OfflineTimeLedger</name>
    <message>
        <source>This server does not keep offline times: work done offline is dated when it is sent</source>
        <translation>لا يحفظ هذا الخادم أوقات العمل دون اتصال: يُؤرَّخ العمل المنجز دون اتصال بوقت إرساله</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 ث</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 د</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 س %2 د</translation>
    </message>
    <message>
        <source>%1 of work done offline was dated when it was sent</source>
        <translation>أُرِّخ %1 من العمل المنجز دون اتصال بوقت إرساله</translation>
    </message>
    <message>
        <source>This server does not keep offline times: %1</source>
        <translation>لا يحفظ هذا الخادم أوقات العمل دون اتصال: %1</translation>
    </message>
    <message>
        <source>This server does not keep offline times: the %1 the computer slept were counted as work</source>
        <translation>لا يحفظ هذا الخادم أوقات العمل دون اتصال: احتُسبت %1 من سكون الجهاز وقتَ عمل</translation>
    </message>
</context>
<context>
    <name>ProxyChoiceRow</name>
    <message>
        <source>Proxy:</source>
        <translation>الوكيل:</translation>
    </message>
    <message>
        <source>system</source>
        <translation>النظام</translation>
    </message>
    <message>
        <source>none</source>
        <translation>بدون</translation>
    </message>
    <message>
        <source>this one:</source>
        <translation>مخصص:</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 %2 URL</source>
        <translation>%1 %2 الرابط</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>الوكيل</translation>
    </message>
    <message>
        <source>Proxy: system, none, or this one: the proxy&apos;s URL</source>
        <translation>الوكيل: النظام، أو بدون، أو مخصص: رابط الوكيل</translation>
    </message>
    <message>
        <source>Please enter the proxy&apos;s address, or choose another proxy setting.</source>
        <translation>يرجى إدخال عنوان الوكيل، أو اختيار إعداد آخر للوكيل.</translation>
    </message>
    <message>
        <source>The proxy address holds a password, which would be stored as plain text. Enter it without the password.</source>
        <translation>يتضمن عنوان الوكيل كلمة مرور ستُحفظ كنص عادي غير مشفّر. أدخل العنوان دون كلمة المرور.</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>ReviewNotice</name>
    <message>
        <source>Screenshot review</source>
        <translation>مراجعة لقطة الشاشة</translation>
    </message>
    <message>
        <source>Screenshot waiting to be sent</source>
        <translation>لقطة شاشة بانتظار الإرسال</translation>
    </message>
    <message>
        <source>New screenshot</source>
        <translation>لقطة شاشة جديدة</translation>
    </message>
    <message>
        <source>Withhold</source>
        <translation>حجب</translation>
    </message>
    <message>
        <source>Withhold this screenshot</source>
        <translation>حجب لقطة الشاشة هذه</translation>
    </message>
</context>
<context>
    <name>ScreenshotPolicy</name>
    <message>
        <source>Screenshots every %1 min, blurred</source>
        <translation>لقطات شاشة كل %1 د، مموهة</translation>
    </message>
    <message>
        <source>Screenshots every %1 min</source>
        <translation>لقطات شاشة كل %1 د</translation>
    </message>
    <message>
        <source>private browser windows</source>
        <translation>نوافذ التصفح الخاص</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1، %2</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1؛ %2</translation>
    </message>
    <message>
        <source>never of: %1</source>
        <translation>لا تشمل أبدًا: %1</translation>
    </message>
    <message>
        <source>you can withhold each one for %1 s</source>
        <translation>يمكنك حجب كل لقطة خلال %1 ث</translation>
    </message>
</context>
<context>
    <name>ScreenshotReview</name>
    <message>
        <source>sending in %1 s</source>
        <translation>الإرسال بعد %1 ث</translation>
    </message>
</context>
<context>
    <name>ScreenshotViewer</name>
    <message>
        <source>Actual size</source>
        <translation>الحجم الفعلي</translation>
    </message>
    <message>
        <source>Show at actual size</source>
        <translation>العرض بالحجم الفعلي</translation>
    </message>
    <message>
        <source>Close viewer</source>
        <translation>إغلاق العارض</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>لقطة شاشة</translation>
    </message>
    <message>
        <source>Captured: %1 | Activity: Mouse: %2, Keyboard: %3</source>
        <translation>وقت الالتقاط: %1 | النشاط: الفأرة: %2، لوحة المفاتيح: %3</translation>
    </message>
    <message>
        <source>Screenshot captured %1</source>
        <translation>لقطة شاشة ملتقطة في %1</translation>
    </message>
    <message>
        <source>Delete Screenshot</source>
        <translation>حذف لقطة الشاشة</translation>
    </message>
</context>
<context>
    <name>ScreenshotsView</name>
    <message>
        <source>Activity Screenshots</source>
        <translation>لقطات شاشة النشاط</translation>
    </message>
    <message>
        <source>Captured automatically while tracking time</source>
        <translation>تُلتقط تلقائيًا أثناء تتبع الوقت</translation>
    </message>
    <message>
        <source>Refresh Gallery</source>
        <translation>تحديث المعرض</translation>
    </message>
    <message>
        <source>No screenshots captured yet</source>
        <translation>لم تُلتقط أي لقطات شاشة بعد</translation>
    </message>
    <message>
        <source>Screenshots will appear here once tracking starts</source>
        <translation>ستظهر لقطات الشاشة هنا عند بدء التتبع</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Application Settings</source>
        <translation>إعدادات التطبيق</translation>
    </message>
    <message>
        <source>Close settings without saving</source>
        <translation>إغلاق الإعدادات دون حفظ</translation>
    </message>
    <message>
        <source>Configure your connection details below.</source>
        <translation>اضبط بيانات الاتصال أدناه.</translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation>رابط الخادم</translation>
    </message>
    <message>
        <source>Database Name</source>
        <translation>اسم قاعدة البيانات</translation>
    </message>
    <message>
        <source>Screenshot policy</source>
        <translation>سياسة لقطات الشاشة</translation>
    </message>
    <message>
        <source>Refused by the server:
%1</source>
        <translation>مرفوض من الخادم:
%1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Restart</source>
        <translation>حفظ وإعادة التشغيل</translation>
    </message>
    <message>
        <source>Save settings and close the application</source>
        <translation>حفظ الإعدادات وإغلاق التطبيق</translation>
    </message>
    <message>
        <source>Invalid Input</source>
        <translation>إدخال غير صالح</translation>
    </message>
    <message>
        <source>Server URL and Database are required.</source>
        <translation>رابط الخادم وقاعدة البيانات مطلوبان.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>الوكيل</translation>
    </message>
    <message>
        <source>Settings Saved</source>
        <translation>تم حفظ الإعدادات</translation>
    </message>
    <message>
        <source>Application will now close to apply changes.
Please manually restart the application.</source>
        <translation>سيُغلق التطبيق الآن لتطبيق التغييرات.
يرجى إعادة تشغيل التطبيق يدويًا.</translation>
    </message>
</context>
<context>
    <name>SignInMessages</name>
    <message>
        <source>❌ Cannot reach the server. Check the address and your network.</source>
        <translation>❌ تعذّر الوصول إلى الخادم. تحقق من العنوان ومن شبكتك.</translation>
    </message>
    <message>
        <source>❌ The server&apos;s certificate is not trusted.</source>
        <translation>❌ شهادة الخادم غير موثوقة.</translation>
    </message>
    <message>
        <source>❌ The server offers only an outdated TLS version.</source>
        <translation>❌ لا يوفّر الخادم سوى إصدار قديم من TLS.</translation>
    </message>
    <message>
        <source>❌ The proxy refused the connection: it asks for a user name and password.</source>
        <translation>❌ رفض الوكيل الاتصال: يطلب اسم مستخدم وكلمة مرور.</translation>
    </message>
    <message>
        <source>❌ Database &quot;%1&quot; not found on this server.</source>
        <translation>❌ لم يُعثر على قاعدة البيانات «%1» على هذا الخادم.</translation>
    </message>
    <message>
        <source>❌ This account needs two-factor sign-in, which the agent does not support.</source>
        <translation>❌ يتطلب هذا الحساب تسجيل الدخول بالمصادقة الثنائية، وهو ما لا يدعمه التطبيق.</translation>
    </message>
    <message>
        <source>❌ Login failed. Check credentials.</source>
        <translation>❌ فشل تسجيل الدخول. تحقق من بيانات الاعتماد.</translation>
    </message>
    <message>
        <source>❌ Error: %1</source>
        <translation>❌ خطأ: %1</translation>
    </message>
</context>
<context>
    <name>SplashImage</name>
    <message>
        <source>Time Tracking</source>
        <translation>تتبع الوقت</translation>
    </message>
    <message>
        <source>DESKTOP AGENT</source>
        <translation>تطبيق سطح المكتب</translation>
    </message>
    <message>
        <source>Authenticating &amp; establishing secure connection...</source>
        <translation>جارٍ التحقق من الهوية &amp; إنشاء اتصال آمن...</translation>
    </message>
</context>
<context>
    <name>StatusNotices</name>
    <message>
        <source>Signing in…</source>
        <translation>جارٍ تسجيل الدخول…</translation>
    </message>
    <message>
        <source>❌ Login failed. Check credentials.</source>
        <translation>❌ فشل تسجيل الدخول. تحقق من بيانات الاعتماد.</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>تتبع الوقت</translation>
    </message>
    <message>
        <source>The server signed you out. Sign in again to send your time.</source>
        <translation>سجّل الخادم خروجك. سجّل الدخول مجددًا لإرسال وقتك.</translation>
    </message>
    <message>
        <source>The server signed you in as a different user, so nothing is sent. Sign out and sign in again to send your time.</source>
        <translation>سجّل الخادم دخولك كمستخدم مختلف، لذا لا يُرسَل شيء. سجّل الخروج ثم سجّل الدخول مجددًا لإرسال وقتك.</translation>
    </message>
    <message>
        <source>Your time is not being saved on this computer: %1</source>
        <translation>لا يُحفظ وقتك على هذا الحاسوب: %1</translation>
    </message>
    <message>
        <source>Free disk space or check permissions of %1</source>
        <translation>حرّر مساحة على القرص أو تحقق من أذونات %1</translation>
    </message>
    <message>
        <source>Idle time is not available on this desktop, so idle stops are off.</source>
        <translation>مدة عدم النشاط غير متاحة على سطح المكتب هذا، لذا لن يتوقف التتبع عند عدم النشاط.</translation>
    </message>
    <message>
        <source>Your password could not be saved: this desktop has no working keyring. You will be asked for it at the next start.</source>
        <translation>تعذّر حفظ كلمة المرور: لا توجد حلقة مفاتيح عاملة على سطح المكتب هذا. ستُطلب منك عند التشغيل التالي.</translation>
    </message>
</context>
<context>
    <name>SyncState</name>
    <message numerus="yes">
        <source>%n entries waiting</source>
        <translation>
            <numerusform>%n سجل بانتظار الإرسال</numerusform>
            <numerusform>%n سجل بانتظار الإرسال</numerusform>
            <numerusform>%n سجلان بانتظار الإرسال</numerusform>
            <numerusform>%n سجلات بانتظار الإرسال</numerusform>
            <numerusform>%n سجلًا بانتظار الإرسال</numerusform>
            <numerusform>%n سجل بانتظار الإرسال</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n screenshots waiting</source>
        <translation>
            <numerusform>%n لقطة شاشة بانتظار الإرسال</numerusform>
            <numerusform>%n لقطة شاشة بانتظار الإرسال</numerusform>
            <numerusform>%n لقطتا شاشة بانتظار الإرسال</numerusform>
            <numerusform>%n لقطات شاشة بانتظار الإرسال</numerusform>
            <numerusform>%n لقطة شاشة بانتظار الإرسال</numerusform>
            <numerusform>%n لقطة شاشة بانتظار الإرسال</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2 waiting</source>
        <translation>%1 و%2 بانتظار الإرسال</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n سجل</numerusform>
            <numerusform>%n سجل</numerusform>
            <numerusform>%n سجلان</numerusform>
            <numerusform>%n سجلات</numerusform>
            <numerusform>%n سجلًا</numerusform>
            <numerusform>%n سجل</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n screenshots</source>
        <translation>
            <numerusform>%n لقطة شاشة</numerusform>
            <numerusform>%n لقطة شاشة</numerusform>
            <numerusform>%n لقطتا شاشة</numerusform>
            <numerusform>%n لقطات شاشة</numerusform>
            <numerusform>%n لقطة شاشة</numerusform>
            <numerusform>%n لقطة شاشة</numerusform>
        </translation>
    </message>
    <message>
        <source>Signed out by the server</source>
        <translation>سجّل الخادم خروجك</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>غير متصل</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>جارٍ الإرسال…</translation>
    </message>
    <message>
        <source>Not saving on this computer</source>
        <translation>الحفظ على هذا الحاسوب متوقف</translation>
    </message>
    <message>
        <source>Up to date · %1</source>
        <translation>محدَّث · %1</translation>
    </message>
    <message numerus="yes">
        <source>%n items refused by the server — open Settings for details</source>
        <translation>
            <numerusform>%n عنصر مرفوض من الخادم — افتح الإعدادات لمعرفة التفاصيل</numerusform>
            <numerusform>%n عنصر مرفوض من الخادم — افتح الإعدادات لمعرفة التفاصيل</numerusform>
            <numerusform>%n عنصران مرفوضان من الخادم — افتح الإعدادات لمعرفة التفاصيل</numerusform>
            <numerusform>%n عناصر مرفوضة من الخادم — افتح الإعدادات لمعرفة التفاصيل</numerusform>
            <numerusform>%n عنصرًا مرفوضًا من الخادم — افتح الإعدادات لمعرفة التفاصيل</numerusform>
            <numerusform>%n عنصر مرفوض من الخادم — افتح الإعدادات لمعرفة التفاصيل</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncWorker</name>
    <message>
        <source>its file was deleted (%1)</source>
        <translation>حُذف ملفها (%1)</translation>
    </message>
    <message>
        <source>its file was replaced (%1)</source>
        <translation>استُبدل ملفها (%1)</translation>
    </message>
</context>
<context>
    <name>TaskItem</name>
    <message>
        <source>Start Tracking</source>
        <translation>بدء التتبع</translation>
    </message>
    <message>
        <source>Start tracking %1</source>
        <translation>بدء تتبع %1</translation>
    </message>
    <message>
        <source>Untitled Task</source>
        <translation>مهمة بلا عنوان</translation>
    </message>
</context>
<context>
    <name>TimeTrackingMainWindow</name>
    <message>
        <source>Time Tracking - Idle: %1s (Active: %2s)</source>
        <translation>تتبع الوقت - عدم النشاط: %1ث (الوقت النشط: %2ث)</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>لقطات الشاشة</translation>
    </message>
    <message>
        <source>Screenshots are not available on this desktop</source>
        <translation>لقطات الشاشة غير متاحة على سطح المكتب هذا</translation>
    </message>
    <message>
        <source>Time Tracking</source>
        <translation>تتبع الوقت</translation>
    </message>
    <message>
        <source>Sync Completed</source>
        <translation>اكتملت المزامنة</translation>
    </message>
    <message>
        <source>Synced %1 entries and %2 screenshots</source>
        <translation>تمت المزامنة: السجلات %1، ولقطات الشاشة %2</translation>
    </message>
    <message>
        <source>Confirm Quit</source>
        <translation>تأكيد الخروج</translation>
    </message>
    <message>
        <source>Tracking is active. Stop tracking and quit?</source>
        <translation>التتبع قيد التشغيل. هل تريد إيقاف التتبع والخروج؟</translation>
    </message>
    <message>
        <source>All Tasks</source>
        <translation>كل المهام</translation>
    </message>
    <message>
        <source>Unknown Project</source>
        <translation>مشروع غير معروف</translation>
    </message>
    <message>
        <source>Search projects &amp; tasks</source>
        <translation>البحث في المشاريع &amp; المهام</translation>
    </message>
    <message>
        <source>Search projects and tasks</source>
        <translation>البحث في المشاريع والمهام</translation>
    </message>
    <message>
        <source>PROJECTS</source>
        <translation>المشاريع</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>المشاريع</translation>
    </message>
    <message>
        <source>↻ Sync Projects</source>
        <translation>↻ مزامنة المشاريع</translation>
    </message>
    <message>
        <source>Sync projects from the server</source>
        <translation>مزامنة المشاريع من الخادم</translation>
    </message>
    <message>
        <source>Select a Project</source>
        <translation>اختر مشروعًا</translation>
    </message>
    <message>
        <source>AVAILABLE TASKS</source>
        <translation>المهام المتاحة</translation>
    </message>
    <message>
        <source>No Tasks (Offline)</source>
        <translation>لا توجد مهام (غير متصل)</translation>
    </message>
    <message>
        <source>Overview: All Tasks</source>
        <translation>نظرة عامة: كل المهام</translation>
    </message>
    <message>
        <source>No Project</source>
        <translation>بلا مشروع</translation>
    </message>
    <message>
        <source>Please select a project first</source>
        <translation>يرجى اختيار مشروع أولًا</translation>
    </message>
    <message>
        <source>Worked Today: %1h %2m %3s</source>
        <translation>وقت العمل اليوم: %1س %2د %3ث</translation>
    </message>
    <message>
        <source>Worked Today: %1h %2m</source>
        <translation>وقت العمل اليوم: %1س %2د</translation>
    </message>
    <message>
        <source>User</source>
        <translation>المستخدم</translation>
    </message>
    <message>
        <source>Profile menu</source>
        <translation>قائمة الملف الشخصي</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>المؤقت</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>لوحة البيانات</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Select a task to start tracking</source>
        <translation>اختر مهمة لبدء التتبع</translation>
    </message>
    <message>
        <source>Projects &amp; Tasks</source>
        <translation>المشاريع &amp; المهام</translation>
    </message>
    <message>
        <source>Start tracking</source>
        <translation>بدء التتبع</translation>
    </message>
    <message>
        <source>Stop tracking</source>
        <translation>إيقاف التتبع</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message>
        <source>Signed Out</source>
        <translation>تم تسجيل الخروج</translation>
    </message>
    <message>
        <source>You have been signed out successfully.</source>
        <translation>تم تسجيل خروجك بنجاح.</translation>
    </message>
    <message>
        <source>Entry %1</source>
        <translation>سجل %1</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>لقطة شاشة</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 — refused %n times</source>
        <translation>
            <numerusform>%1 في %2 — رُفض %n مرة</numerusform>
            <numerusform>%1 في %2 — رُفض %n مرة</numerusform>
            <numerusform>%1 في %2 — رُفض %n مرتين</numerusform>
            <numerusform>%1 في %2 — رُفض %n مرات</numerusform>
            <numerusform>%1 في %2 — رُفض %n مرة</numerusform>
            <numerusform>%1 في %2 — رُفض %n مرة</numerusform>
        </translation>
    </message>
    <message>
        <source>Entry start</source>
        <translation>بداية السجل</translation>
    </message>
    <message>
        <source>Entry stop</source>
        <translation>نهاية السجل</translation>
    </message>
</context>
<context>
    <name>TrackingSession</name>
    <message>
        <source>Your last session ended at %1, when the agent stopped</source>
        <translation>انتهت جلستك الأخيرة عند %1، حين توقف التطبيق</translation>
    </message>
    <message>
        <source>Tracking stopped: this task was stopped on the server, perhaps from another device</source>
        <translation>توقف التتبع: أُوقفت هذه المهمة على الخادم، ربما من جهاز آخر</translation>
    </message>
</context>
<context>
    <name>TrayStatus</name>
    <message>
        <source>Show</source>
        <translation>إظهار</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Not tracking · %1</source>
        <translation>التتبع متوقف · %1</translation>
    </message>
    <message>
        <source>Tracking %1 · %2:%3 · %4</source>
        <translation>تتبع %1 · %2:%3 · %4</translation>
    </message>
</context>
<context>
    <name>WaylandProbes</name>
    <message>
        <source>no idle service has answered yet, so idle stops are off</source>
        <translation>لم تستجب أي خدمة لعدم النشاط بعد، لذا لن يتوقف التتبع عند عدم النشاط</translation>
    </message>
    <message>
        <source>idle time from %1</source>
        <translation>مدة عدم النشاط من %1</translation>
    </message>
    <message>
        <source>screenshots not available</source>
        <translation>لقطات الشاشة غير متاحة</translation>
    </message>
    <message>
        <source>screenshots through the desktop portal</source>
        <translation>لقطات الشاشة عبر بوابة سطح المكتب</translation>
    </message>
    <message>
        <source>Wayland desktop: %1; %2; keyboard and mouse counts, active window and open windows not available.</source>
        <translation>سطح مكتب Wayland: %1؛ %2؛ عدّادات لوحة المفاتيح والفأرة، والنافذة النشطة، والنوافذ المفتوحة غير متاحة.</translation>
    </message>
</context>
<context>
    <name>WindowsDesktop</name>
    <message>
        <source>Idle time, keyboard and mouse activity, windows and screenshots come from the operating system.</source>
        <translation>مدة عدم النشاط، ونشاط لوحة المفاتيح والفأرة، والنوافذ، ولقطات الشاشة مصدرها نظام التشغيل.</translation>
    </message>
</context>
</TS>

// Child of ui_language_test: a process whose locale comes from its
// environment, as the agent's does. Prints the language the loader chose,
// whether it installed, the layout direction and Qt's own "&Yes" then.
#include "core/ui_language.h"

#include <cstdio>
#include <QCoreApplication>
#include <QGuiApplication>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString code = UiLanguage::chosen();
    const bool installed = UiLanguage::install(code);
    std::printf("%s %s %s %s\n", qPrintable(code), installed ? "installed" : "not-installed",
                QGuiApplication::layoutDirection() == Qt::RightToLeft ? "rtl" : "ltr",
                QCoreApplication::translate("QPlatformTheme", "&Yes").toUtf8().constData());
    // Out before exit: a sanitizer build that reports the platform plugin's
    // leaks ends the process without flushing stdio.
    std::fflush(stdout);
    return 0;
}

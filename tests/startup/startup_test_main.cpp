// GoogleTest entry point of the start-up tests: the QApplication, and a
// private home, configuration and data folder for the whole run, set before
// anything reads them (QSettings keeps its paths after the first use). The
// client's retry pauses are short: these tests refuse connections on purpose
// and wait for the sign-in's outcome, not for the pauses (the server tests
// check those).
#include "core/ui_language.h"
#include "server/http_session.h"
#include "tests/support/run_all_tests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    using std::chrono::milliseconds;
    HttpSession::set_retry_pauses({milliseconds(0), milliseconds(20), milliseconds(40)});
    ::testing::InitGoogleMock(&argc, argv);
    QTemporaryDir home;
    if (!home.isValid()) {
        return 2;
    }
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    qputenv("LOCALAPPDATA", home.filePath(QStringLiteral("AppData")).toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // The tests read the English texts, whatever the machine's locale; so do
    // the agents they start.
    qputenv("AGENT_UI_LANGUAGE", "en");
    UiLanguage::install(QStringLiteral("en"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       home.filePath(QStringLiteral(".config")));
    return run_all_tests();
}

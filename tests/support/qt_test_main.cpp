// GoogleTest entry point with the Qt application object that the code under
// test needs (QCoreApplication, or QApplication for widget tests).
#include "core/ui_language.h"
#include "tests/support/run_all_tests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#if AGENT_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <QStandardPaths>

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    TestApplication app(argc, argv);
    // The tests read the English texts, whatever the machine's locale; so do
    // the agents they start.
    qputenv("AGENT_UI_LANGUAGE", "en");
    UiLanguage::install(QStringLiteral("en"));
    return run_all_tests();
}

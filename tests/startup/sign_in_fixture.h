#pragma once

#include "tools/fake_odoo/fake_odoo_server.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

class ModernLoginDialog;

// Waits, processing events, until `done` holds (true) or `limit_ms` passed
// (the result of a last look). `done` may hold only for a moment.
bool wait_until(const std::function<bool()>& done, int limit_ms = 30000);

// A single-instance name of this test program only (AGENT_TEST_INSTANCE_NAME):
// the agents it starts meet neither a real agent nor other tests' agents.
QString private_instance_name();

// True inside the child started by run_self_without_secret_service.
bool in_child_without_secret_service();
// Runs this test program again, filtered to `gtest_filter`, with no usable
// session bus (so no Secret Service), and expects the child to pass.
void run_self_without_secret_service(const QString& gtest_filter, int limit_ms);

// The real credential store (the private Secret Service of the test run),
// read and written synchronously.
std::optional<QString> keychain_read(const QString& entry);
bool keychain_write(const QString& entry, const QString& secret);
bool keychain_remove(const QString& entry);

// A fake Odoo server with the user "demo", a clean settings group Auth, an
// empty credential store and a fresh data folder (LOCALAPPDATA) per test.
class SignInFixture : public ::testing::Test {
protected:
    static inline const QString user = QStringLiteral("demo");
    static inline const QString secret = QStringLiteral(" pa55 w\u00F6rd ");

    void SetUp() override;
    void TearDown() override;

    FakeOdooServer& server() { return *server_; }
    static QSettings auth_settings();
    // Writes the three remembered values of a past sign-in.
    static void remember(const QString& url, const QString& db, const QString& username);
    // Everything the settings group Auth holds, as "key=value" lines.
    static QStringList auth_snapshot();

    // A dialog that is shown and has loaded its remembered password.
    std::unique_ptr<ModernLoginDialog> open_dialog();
    // Repeats `press_enter` in an agent's sign-in window until a sign-in
    // reaches the server: the dialog reads the remembered password after it
    // shows, and an Enter before that only asks for the password.
    bool enter_until_signing_in(const std::function<void()>& press_enter);
    // Types the credentials and clicks "Log In"; waits for the outcome.
    void sign_in(ModernLoginDialog& dialog, const QString& username, const QString& password);
    // Closes the dialog's main window, if any, stopping its threads.
    static void close_main_window(ModernLoginDialog& dialog);

    QTemporaryDir temp;

private:
    std::unique_ptr<FakeOdooServer> server_;
};

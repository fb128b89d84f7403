#include "server/odoo_api.h"
#include "startup/connection_config_dialog.h"
#include "startup/login_worker.h"
#include "startup/modern_login_dialog.h"
#include "tests/server/proxy_test_support.h"
#include "tests/startup/sign_in_fixture.h"
#include "tests/support/self_signed_https_server.h"
#include "ui/desktop/credential_store.h"
#include "ui/widgets/modern_message_box.h"
#include "ui/widgets/proxy_choice_row.h"
#include "ui/window/time_tracking_main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

const QString login_failed = QStringLiteral("\u274C Login failed. Check credentials.");
const QString authenticate_path = QStringLiteral("/web/session/authenticate");

using LoginDialogTest = SignInFixture;

// `text` as a JSON string literal.
QString json_rpc_text(const QString& text)
{
    const QByteArray list = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(list.mid(1).chopped(1));
}

TEST_F(LoginDialogTest, FirstStartOffersTheLocalServerAndEmptyFields)
{
    auto dialog = open_dialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Time Tracking - Login"));
    EXPECT_EQ(dialog->server_url, QStringLiteral("http://localhost:8069"));
    EXPECT_EQ(dialog->database_name, QStringLiteral("odoo"));
    EXPECT_TRUE(dialog->username_input->text().isEmpty());
    EXPECT_TRUE(dialog->password_input->text().isEmpty());
    EXPECT_FALSE(dialog->remember_checkbox->isChecked());
    EXPECT_EQ(dialog->password_input->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog->login_button->text(), QStringLiteral("Log In"));
    EXPECT_TRUE(dialog->status_label->text().isEmpty());
    EXPECT_FALSE(dialog->main_window);
}

TEST_F(LoginDialogTest, RememberedValuesAndPasswordAreLoaded)
{
    remember(server().url(), QStringLiteral("odoo"), user);
    ASSERT_TRUE(keychain_write(CredentialStore::password_entry, secret));

    ModernLoginDialog dialog;
    EXPECT_EQ(dialog.server_url, server().url());
    EXPECT_EQ(dialog.username_input->text(), user);
    // The password comes only after the deferred read.
    EXPECT_TRUE(dialog.password_input->text().isEmpty());
    EXPECT_FALSE(dialog.remember_checkbox->isChecked());

    EXPECT_TRUE(wait_until([&] { return dialog.remember_checkbox->isChecked(); }));
    EXPECT_EQ(dialog.password_input->text(), secret);
}

TEST_F(LoginDialogTest, SuccessfulSignInRemembersTrimmedUserAndExactPassword)
{
    auto dialog = open_dialog();
    dialog->server_url = server().url();
    dialog->remember_checkbox->setChecked(true);
    sign_in(*dialog, QStringLiteral("  ") + user + QStringLiteral(" \t"), secret);

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_TRUE(dialog->main_window);
    EXPECT_TRUE(dialog->main_window->isVisible());
    EXPECT_FALSE(dialog->startup_error());
    EXPECT_EQ(dialog->login_button->text(), QStringLiteral("Starting Agent..."));
    EXPECT_FALSE(dialog->login_button->isEnabled());

    const QList<FakeRequest> sent = server().requests_to(authenticate_path);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.front().params.value(QStringLiteral("login")).toString(), user);
    EXPECT_EQ(sent.front().params.value(QStringLiteral("password")).toString(), secret);

    EXPECT_EQ(auth_snapshot(), (QStringList{QStringLiteral("odoo_db=odoo"),
                                            QStringLiteral("odoo_url=") + server().url(),
                                            QStringLiteral("uid=%1").arg(server().users()[0].id),
                                            QStringLiteral("username=") + user}));
    ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
    EXPECT_EQ(keychain_read(CredentialStore::password_entry), secret);

    // A late second result starts no second hand-over.
    TimeTrackingMainWindow* const window = dialog->main_window.get();
    dialog->_on_login_finished(true, QString(),
                               std::make_unique<OdooAPI>(server().url(), user, secret));
    EXPECT_EQ(dialog->main_window.get(), window);
    close_main_window(*dialog);
}

TEST_F(LoginDialogTest, SignInWithoutRememberMeDeletesTheRememberedPassword)
{
    remember(server().url(), QStringLiteral("odoo"), user);
    ASSERT_TRUE(keychain_write(CredentialStore::password_entry, secret));
    auto dialog = open_dialog();
    ASSERT_TRUE(dialog->remember_checkbox->isChecked());

    dialog->remember_checkbox->setChecked(false);
    sign_in(*dialog, user, secret);
    ASSERT_TRUE(dialog->main_window);
    ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
    EXPECT_EQ(keychain_read(CredentialStore::password_entry), std::nullopt);
    close_main_window(*dialog);
}

// Each kind of failed sign-in shows its own message and changes nothing remembered.
TEST_F(LoginDialogTest, FailedSignInNamesItsCauseAndLeavesEverythingAsItWas)
{
    const SelfSignedHttpsServer https;
    server().add_user(QStringLiteral("second"), secret, QStringLiteral("Second Factor"));
    server().set_two_factor(QStringLiteral("second"), true);
    const struct {
        const char* name;
        QString url;
        QString database;
        QString login;
        QString password;
        QString message;
    } cases[] = {
        {"wrong password", server().url(), QStringLiteral("odoo"), user, QStringLiteral("wrong"),
         login_failed},
        {"unreachable", QStringLiteral("http://127.0.0.1:%1").arg(FakeOdooServer::unused_port()),
         QStringLiteral("odoo"), user, secret,
         QStringLiteral("\u274C Cannot reach the server. Check the address and your network.")},
        {"self-signed certificate", https.url(), QStringLiteral("odoo"), user, secret,
         QStringLiteral("\u274C The server's certificate is not trusted.")},
        {"missing database", server().url(), QStringLiteral("payroll"), user, secret,
         QStringLiteral("\u274C Database \"payroll\" not found on this server.")},
        {"two-factor account", server().url(), QStringLiteral("odoo"), QStringLiteral("second"),
         secret,
         QStringLiteral("\u274C This account needs two-factor sign-in, which the agent does not "
                        "support.")},
    };
    for (const auto& c : cases) {
        remember(QStringLiteral("http://old.example"), QStringLiteral("olddb"),
                 QStringLiteral("old user"));
        ASSERT_TRUE(keychain_write(CredentialStore::password_entry, QStringLiteral("old secret")));
        const QStringList before = auth_snapshot();

        auto dialog = open_dialog();
        dialog->server_url = c.url;
        dialog->database_name = c.database;
        dialog->remember_checkbox->setChecked(false);
        sign_in(*dialog, c.login, c.password);

        EXPECT_TRUE(dialog->isVisible()) << c.name;
        EXPECT_FALSE(dialog->main_window) << c.name;
        EXPECT_EQ(dialog->status_label->text(), c.message) << c.name;
        EXPECT_TRUE(dialog->login_button->isEnabled()) << c.name;
        EXPECT_EQ(dialog->login_button->text(), QStringLiteral("Log In")) << c.name;
        EXPECT_FALSE(dialog->_transition_started) << c.name;
        EXPECT_EQ(auth_snapshot(), before) << c.name;
        ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
        EXPECT_EQ(keychain_read(CredentialStore::password_entry), QStringLiteral("old secret"))
            << c.name;
    }
}

// A failure message from the server is shown as its characters, never as
// markup: an image it names is not loaded, and a long one is shown capped.
TEST_F(LoginDialogTest, ServerMessagesShowAsPlainCappedText)
{
    QImage big(640, 640, QImage::Format_RGB32);
    big.fill(Qt::red);
    const QString image_path = temp.filePath(QStringLiteral("big.png"));
    ASSERT_TRUE(big.save(image_path));
    const QString long_message =
        QStringLiteral("Server says: ") + QStringLiteral("y").repeated(3000);
    const struct {
        const char* name;
        QString message;
        bool whole; // short enough to be shown whole
    } cases[] = {
        {"image from a file", QStringLiteral("<img src=\"%1\"><b>bold</b>").arg(image_path), true},
        {"endless image", QStringLiteral("<img src=\"/dev/zero\"><b>bold</b>"), true},
        {"link", QStringLiteral("<a href=\"https://evil.example/\">sign in here</a>"), true},
        {"long", long_message, false},
    };
    for (const auto& c : cases) {
        server().inject(authenticate_path,
                        FakeFault::odoo_error(QStringLiteral("builtins.ValueError"), c.message));
        auto dialog = open_dialog();
        dialog->server_url = server().url();
        sign_in(*dialog, user, secret);
        QApplication::processEvents();

        const QLabel* status = dialog->status_label;
        EXPECT_EQ(status->textFormat(), Qt::PlainText) << c.name;
        if (c.whole) {
            EXPECT_TRUE(status->text().contains(c.message)) << c.name;
        } else {
            EXPECT_TRUE(status->text().startsWith(QStringLiteral("\u274C Error: "))) << c.name;
            EXPECT_TRUE(status->text().contains(QStringLiteral("Server says: yyy"))) << c.name;
            EXPECT_LE(status->text().size(), 256) << c.name;
            EXPECT_TRUE(status->text().endsWith(QStringLiteral("…"))) << c.name;
        }
        // A rendered image would make the line at least as tall as the image.
        EXPECT_LT(status->sizeHint().height(), 200) << c.name;
        EXPECT_LT(status->heightForWidth(400), 200) << c.name;
        server().clear_faults();
    }
}

// What a hostile or outdated server answers reaches the user as one short
// line that names the cause; no such answer signs in.
TEST_F(LoginDialogTest, HostileSignInAnswersShowAShortLine)
{
    const SelfSignedHttpsServer old_tls(SelfSignedHttpsServer::Protocols::Tls1_0Only);
    const QString noisy =
        QStringLiteral("first\nsecond\t\x1b[2J") + QString(5000, QLatin1Char('z'));
    const struct {
        const char* name;
        QString url;
        std::optional<FakeFault> fault;
        std::optional<QJsonValue> uid;
        QString message; // empty: checked for its form only
    } cases[] = {
        {"TLS 1.0 only", old_tls.url(), std::nullopt, std::nullopt,
         QStringLiteral("\u274C The server offers only an outdated TLS version.")},
        {"answer of 20 MB", server().url(),
         FakeFault::stream(R"({"jsonrpc":"2.0","id":null,"result":{"uid":false,"name":")", "x",
                           20'000'000, "", R"("}})"),
         std::nullopt, QStringLiteral("\u274C Error: The server's answer was too large")},
        {"noisy unexpected answer",
         server().url(),
         FakeFault::raw(QStringLiteral(R"({"result":{"uid":false,"name":%1}})")
                            .arg(json_rpc_text(noisy))
                            .toUtf8()),
         std::nullopt,
         {}},
        {"negative uid", server().url(), std::nullopt, QJsonValue(-2), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().clear_faults();
        server().set_answered_uid(c.uid);
        if (c.fault) {
            server().inject(authenticate_path, *c.fault);
        }
        auto dialog = open_dialog();
        dialog->server_url = c.url;
        sign_in(*dialog, user, secret);
        EXPECT_FALSE(dialog->main_window);
        const QString shown = dialog->status_label->text();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(shown, c.message);
            continue;
        }
        EXPECT_TRUE(shown.startsWith(QStringLiteral("\u274C Error: Unexpected sign-in answer: ")))
            << shown.toStdString();
        EXPECT_FALSE(shown.contains(QLatin1Char('\n')) || shown.contains(QChar(0x1b)) ||
                     shown.contains(QLatin1Char('\t')))
            << shown.toStdString();
        EXPECT_LE(shown.size(), 220);
    }
    server().set_answered_uid(std::nullopt);
}

TEST_F(LoginDialogTest, ARetryAfterAFailureSignsIn)
{
    auto dialog = open_dialog();
    dialog->server_url = server().url();
    sign_in(*dialog, user, QStringLiteral("wrong"));
    ASSERT_EQ(dialog->status_label->text(), login_failed);
    sign_in(*dialog, user, secret);
    EXPECT_TRUE(dialog->main_window);
    EXPECT_EQ(server().requests_to(authenticate_path).size(), 2);
    close_main_window(*dialog);
}

TEST_F(LoginDialogTest, MissingCredentialsAreAskedForWithoutSigningIn)
{
    const struct {
        QString username;
        QString password;
    } cases[] = {{QString(), secret}, {QStringLiteral("   "), secret}, {user, QString()}};
    auto dialog = open_dialog();
    dialog->server_url = server().url();
    for (const auto& c : cases) {
        dialog->username_input->setText(c.username);
        dialog->password_input->setText(c.password);
        QTest::mouseClick(dialog->login_button, Qt::LeftButton);
        EXPECT_EQ(dialog->status_label->text(),
                  QStringLiteral("\u26A0\uFE0F Please enter username and password"));
        EXPECT_TRUE(dialog->login_button->isEnabled());
    }
    // No sign-in was started, so none can reach the server later.
    EXPECT_FALSE(dialog->login_worker);
    EXPECT_TRUE(server().requests_to(authenticate_path).isEmpty());
}

// Empty connection settings open the connection dialog; no sign-in starts,
// whether the dialog is saved or closed.
TEST_F(LoginDialogTest, EmptyConnectionOpensTheConnectionDialog)
{
    for (const bool save : {false, true}) {
        auto dialog = open_dialog();
        dialog->server_url.clear();
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* connection =
                qobject_cast<ConnectionConfigDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(connection, nullptr);
            opened = true;
            if (save) {
                connection->url_input->setText(QStringLiteral(" ") + server().url());
                connection->db_input->setText(QStringLiteral("odoo "));
                QTest::mouseClick(connection->save_button, Qt::LeftButton);
            } else {
                QTest::mouseClick(connection->close_button, Qt::LeftButton);
            }
        });
        sign_in(*dialog, user, secret);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->main_window);
        if (save) {
            EXPECT_EQ(dialog->status_label->text(), QStringLiteral("Configuration Saved."));
            EXPECT_EQ(dialog->server_url, server().url());
            EXPECT_EQ(dialog->database_name, QStringLiteral("odoo"));
        } else {
            EXPECT_EQ(dialog->status_label->text(),
                      QStringLiteral("\u26A0\uFE0F Please configure connection settings first."));
            EXPECT_TRUE(dialog->server_url.isEmpty());
        }
        EXPECT_FALSE(dialog->login_worker);
        EXPECT_TRUE(server().requests_to(authenticate_path).isEmpty());
        // Only a successful sign-in writes the settings.
        EXPECT_TRUE(auth_snapshot().isEmpty());
    }
}

TEST_F(LoginDialogTest, RepeatedEnterDuringASignInStartsOnlyOne)
{
    server().inject(authenticate_path, FakeFault::delay(600));
    auto dialog = open_dialog();
    dialog->server_url = server().url();
    dialog->username_input->setText(user);
    dialog->password_input->setText(secret);
    dialog->password_input->setFocus();

    QTest::keyClick(dialog->password_input, Qt::Key_Return);
    EXPECT_FALSE(dialog->login_button->isEnabled());
    EXPECT_EQ(dialog->login_button->text(), QStringLiteral("Authenticating..."));
    EXPECT_EQ(dialog->status_label->text(), QStringLiteral("Connecting..."));
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(dialog->password_input, Qt::Key_Return);
        QTest::keyClick(dialog->username_input, Qt::Key_Enter);
        QTest::mouseClick(dialog->login_button, Qt::LeftButton);
    }
    EXPECT_TRUE(wait_until([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(server().requests_to(authenticate_path).size(), 1);
    close_main_window(*dialog);
}

TEST_F(LoginDialogTest, EnterInAFieldActivatesNoOtherButton)
{
    auto dialog = open_dialog();
    dialog->server_url = server().url();
    // Empty fields: Enter only reports them; neither the exit nor the
    // connection button reacts.
    for (QLineEdit* field : {dialog->username_input, dialog->password_input}) {
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), dialog.get());
        EXPECT_EQ(dialog->status_label->text(),
                  QStringLiteral("\u26A0\uFE0F Please enter username and password"));
    }
}

// Leaving during a sign-in closes the dialog at once; the worker's late result
// is dropped and persists nothing.
TEST_F(LoginDialogTest, ExitDuringASignInDropsItsResult)
{
    server().inject(authenticate_path, FakeFault::delay(1500));
    auto dialog = open_dialog();
    dialog->server_url = server().url();
    dialog->remember_checkbox->setChecked(true);
    dialog->username_input->setText(user);
    dialog->password_input->setText(secret);
    QTest::mouseClick(dialog->login_button, Qt::LeftButton);
    ASSERT_FALSE(dialog->login_button->isEnabled());

    QTest::mouseClick(dialog->exit_button, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    dialog.reset();
    EXPECT_TRUE(LoginWorker::abandoned_still_running());

    EXPECT_TRUE(wait_until([] { return !LoginWorker::abandoned_still_running(); }));
    // The worker said it finished before it stopped running: the deletion
    // that signal asks for is queued, and runs here.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(server().requests_to(authenticate_path).size(), 1);
    EXPECT_TRUE(auth_snapshot().isEmpty());
    ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
    EXPECT_EQ(keychain_read(CredentialStore::password_entry), std::nullopt);
}

// A store that cannot be opened after sign-in is reported in an error box, and
// the dialog ends accepted without a main window but with the failure.
TEST_F(LoginDialogTest, StoreThatCannotBeOpenedIsReported)
{
    // A folder where the store file belongs makes opening it fail.
    ASSERT_TRUE(
        QDir(temp.path()).mkpath(QStringLiteral("TimeTrackingAgent/time_tracking_offline.db")));
    QString box_kind;
    QString box_text;
    ModernMessageBox::set_test_responder([&](ModernMessageBox& box) {
        box_kind = box.kind();
        box_text = box.message_text();
        box.accept();
    });
    auto dialog = open_dialog();
    dialog->server_url = server().url();
    sign_in(*dialog, user, secret);

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->main_window);
    ASSERT_TRUE(dialog->startup_error());
    EXPECT_EQ(box_kind, ModernMessageBox::Error);
    EXPECT_TRUE(box_text.startsWith(QStringLiteral("Error initializing main window: ")))
        << box_text.toStdString();
    EXPECT_TRUE(box_text.contains(*dialog->startup_error()));
}

// A connection chosen in the dialog reaches the settings only with a successful sign-in.
TEST_F(LoginDialogTest, SavedConnectionIsForgottenWhenTheSignInFails)
{
    remember(server().url(), QStringLiteral("odoo"), user);
    // The same server under another address, with a database it does not have.
    const QString other_url = server().url() + QLatin1Char('/');
    {
        auto dialog = open_dialog();
        QTimer::singleShot(0, [&] {
            auto* connection =
                qobject_cast<ConnectionConfigDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(connection, nullptr);
            connection->url_input->setText(other_url);
            connection->db_input->setText(QStringLiteral("other"));
            QTest::keyClick(connection->url_input, Qt::Key_Return);
        });
        QTest::mouseClick(dialog->settings_button, Qt::LeftButton);
        ASSERT_EQ(dialog->server_url, other_url);
        sign_in(*dialog, user, secret);
        ASSERT_EQ(dialog->status_label->text(),
                  QStringLiteral("\u274C Database \"other\" not found on this server."));
    }
    ModernLoginDialog next_start;
    EXPECT_EQ(next_start.server_url, server().url());
    EXPECT_EQ(next_start.database_name, QStringLiteral("odoo"));
}

// The proxy chosen in the connection settings carries the sign-in, and the
// sign-in stores it with the connection. The environment names a proxy that
// refuses everything, so only "none" reaches the server.
TEST_F(LoginDialogTest, ProxyChosenInTheConnectionSettingsCarriesTheSignIn)
{
    const EnvironmentVariable dead_proxy(
        "http_proxy",
        QStringLiteral("http://127.0.0.1:%1").arg(FakeOdooServer::unused_port()).toUtf8());
    const EnvironmentVariable no_exceptions("no_proxy", QByteArray());
    auto dialog = open_dialog();
    dialog->server_url = server().url();
    sign_in(*dialog, user, secret);
    EXPECT_EQ(
        dialog->status_label->text(),
        QStringLiteral("\u274C Cannot reach the server. Check the address and your network."));
    EXPECT_TRUE(server().requests_to(authenticate_path).isEmpty());

    QTimer::singleShot(0, [&] {
        auto* connection = qobject_cast<ConnectionConfigDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(connection, nullptr);
        connection->proxy_row->choice_box->setEditText(QStringLiteral("Proxy: none"));
        QTest::mouseClick(connection->save_button, Qt::LeftButton);
    });
    QTest::mouseClick(dialog->settings_button, Qt::LeftButton);
    EXPECT_TRUE(auth_snapshot().isEmpty()); // not before a sign-in
    sign_in(*dialog, user, secret);
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << dialog->status_label->text().toStdString();
    EXPECT_TRUE(auth_snapshot().contains(QStringLiteral("proxy=none")))
        << auth_snapshot().join(QLatin1Char(' ')).toStdString();
    if (dialog->main_window) {
        close_main_window(*dialog);
    }
}

// With no Secret Service at all (a child run without a session bus) signing
// in still works and nothing is remembered.
TEST_F(LoginDialogTest, SignInWorksWithoutASecretService)
{
    if (!in_child_without_secret_service()) {
        run_self_without_secret_service(
            QStringLiteral("LoginDialogTest.SignInWorksWithoutASecretService"), 120000);
        EXPECT_EQ(keychain_read(CredentialStore::password_entry), std::nullopt);
        return;
    }
    auto dialog = open_dialog();
    EXPECT_FALSE(dialog->remember_checkbox->isChecked());
    dialog->server_url = server().url();
    dialog->remember_checkbox->setChecked(true);
    sign_in(*dialog, user, secret);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->main_window);
    EXPECT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
    EXPECT_EQ(keychain_read(CredentialStore::password_entry), std::nullopt);
    close_main_window(*dialog);
}

TEST_F(LoginDialogTest, LayoutShowsTheFormAndBranding)
{
    auto dialog = open_dialog();
    EXPECT_EQ(dialog->size(), QSize(1100, 800));
    EXPECT_EQ(dialog->minimumSize(), QSize(1000, 750));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(dialog->username_input->placeholderText(),
              QStringLiteral("\U0001F464  Email / Username"));
    EXPECT_EQ(dialog->password_input->placeholderText(), QStringLiteral("\U0001F512  Password"));
    EXPECT_EQ(dialog->remember_checkbox->text(), QStringLiteral("Remember me"));
    EXPECT_EQ(dialog->exit_button->text(), QStringLiteral("Exit Application"));
    // The logo is icon.png scaled into 140 x 140.
    auto* logo = dialog->findChild<QLabel*>(QStringLiteral("BrandLogo"));
    ASSERT_NE(logo, nullptr);
    ASSERT_FALSE(logo->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(logo->pixmap(Qt::ReturnByValue).size(), QSize(140, 140));
    for (QWidget* control : std::initializer_list<QWidget*>{
             dialog->username_input, dialog->password_input, dialog->remember_checkbox,
             dialog->login_button, dialog->settings_button, dialog->exit_button}) {
        EXPECT_FALSE(control->accessibleName().isEmpty() &&
                     control->property("text").toString().isEmpty());
    }
}

} // namespace

// At 200 % on 1920 × 1080 the window has 960 × 540 logical pixels, at 100 %
// on 1280 × 720 all of them, less a panel: every control keeps its own
// place (none covers another) and is inside the window or reachable by
// scrolling.
TEST(SignInWindowFit, ControlsNeverOverlapOnSmallOrScaledScreens)
{
    const QSize rooms[] = {{960, 540 - 40}, {1280, 720 - 40}};
    for (const QSize room : rooms) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(room.width()).arg(room.height()).toStdString());
        ModernLoginDialog dialog;
        // What fitting onto such a screen leaves.
        dialog.setMinimumSize(0, 0);
        dialog.resize(room);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::processEvents();
        ASSERT_LE(dialog.width(), room.width());
        ASSERT_LE(dialog.height(), room.height());

        QList<QWidget*> controls{dialog.username_input,    dialog.password_input,
                                 dialog.remember_checkbox, dialog.settings_button,
                                 dialog.login_button,      dialog.exit_button};
        QList<QRect> places;
        for (QWidget* control : controls) {
            ASSERT_TRUE(control->isVisible());
            const QRect place(control->mapTo(&dialog, QPoint(0, 0)), control->size());
            places.append(place);
        }
        for (int a = 0; a < places.size(); ++a) {
            for (int b = a + 1; b < places.size(); ++b) {
                EXPECT_FALSE(places[a].intersects(places[b]))
                    << controls[a]->accessibleName().toStdString() << " covers "
                    << controls[b]->accessibleName().toStdString();
            }
        }
        // Off the window's rectangle only where a scroll bar leads there.
        const auto* scroll = dialog.findChild<QScrollArea*>();
        const bool scrolls = scroll && scroll->verticalScrollBar()->maximum() > 0;
        for (int i = 0; i < places.size(); ++i) {
            if (!scrolls) {
                EXPECT_TRUE(dialog.rect().contains(places[i]))
                    << controls[i]->metaObject()->className() << " cut off";
            }
        }
    }
}

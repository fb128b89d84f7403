#include "startup/connection_config_dialog.h"
#include "tests/startup/sign_in_fixture.h"
#include "ui/desktop/credential_store.h"
#include "ui/widgets/modern_message_box.h"
#include "ui/widgets/proxy_choice_row.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

using ConnectionConfigDialogTest = SignInFixture;

TEST_F(ConnectionConfigDialogTest, StartsWithTheCurrentValuesAndTheExamplePlaceholder)
{
    ConnectionConfigDialog dialog(QStringLiteral("https://a.example"), QStringLiteral("main"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Connection Settings"));
    EXPECT_EQ(dialog.url_input->text(), QStringLiteral("https://a.example"));
    EXPECT_EQ(dialog.db_input->text(), QStringLiteral("main"));
    EXPECT_EQ(dialog.url_input->placeholderText(),
              QStringLiteral("Server URL (e.g. https://mycompany.odoo.com)"));
    EXPECT_EQ(dialog.db_input->placeholderText(), QStringLiteral("Database Name"));
    EXPECT_EQ(dialog.size(), QSize(500, 380));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);

    ConnectionConfigDialog empty;
    EXPECT_TRUE(empty.url_input->text().isEmpty());
    EXPECT_TRUE(empty.db_input->text().isEmpty());
}

// Saving by the button or by Enter in either field trims both values, stores
// them in the credential store and accepts.
TEST_F(ConnectionConfigDialogTest, SavingTrimsStoresAndAccepts)
{
    const struct {
        const char* how;
        std::function<void(ConnectionConfigDialog&)> save;
    } cases[] = {
        {"button",
         [](ConnectionConfigDialog& d) { QTest::mouseClick(d.save_button, Qt::LeftButton); }},
        {"enter in url",
         [](ConnectionConfigDialog& d) { QTest::keyClick(d.url_input, Qt::Key_Return); }},
        {"enter in db",
         [](ConnectionConfigDialog& d) { QTest::keyClick(d.db_input, Qt::Key_Enter); }},
    };
    int round = 0;
    for (const auto& c : cases) {
        const QString url = QStringLiteral("https://erp%1.example").arg(++round);
        ConnectionConfigDialog dialog(QStringLiteral("http://old"), QStringLiteral("old"));
        dialog.show();
        dialog.url_input->setText(QStringLiteral("  ") + url + QStringLiteral(" "));
        dialog.db_input->setText(QStringLiteral("\tprod "));
        c.save(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.how;
        EXPECT_FALSE(dialog.isVisible()) << c.how;
        EXPECT_EQ(dialog.server_url, url) << c.how;
        EXPECT_EQ(dialog.database_name, QStringLiteral("prod")) << c.how;
        ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
        EXPECT_EQ(keychain_read(CredentialStore::server_url_entry), url) << c.how;
        EXPECT_EQ(keychain_read(CredentialStore::database_entry), QStringLiteral("prod")) << c.how;
    }
}

TEST_F(ConnectionConfigDialogTest, MissingFieldWarnsAndStaysOpen)
{
    const struct {
        QString url;
        QString db;
    } cases[] = {{QString(), QStringLiteral("prod")},
                 {QStringLiteral("https://x.example"), QStringLiteral("   ")},
                 {QStringLiteral(" "), QString()}};
    for (const auto& c : cases) {
        QStringList boxes;
        ModernMessageBox::set_test_responder([&](ModernMessageBox& box) {
            boxes << box.kind() % QLatin1Char('|') % box.title_text() % QLatin1Char('|') %
                         box.message_text();
            box.accept();
        });
        ConnectionConfigDialog dialog(QStringLiteral("http://old"), QStringLiteral("old"));
        dialog.show();
        dialog.url_input->setText(c.url);
        dialog.db_input->setText(c.db);
        QTest::keyClick(dialog.db_input, Qt::Key_Return);
        EXPECT_EQ(boxes,
                  QStringList{QStringLiteral(
                      "warning|Missing Fields|Please enter both Server URL and Database Name.")});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.server_url, QStringLiteral("http://old"));
        EXPECT_EQ(dialog.database_name, QStringLiteral("old"));
    }
    ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
    EXPECT_EQ(keychain_read(CredentialStore::server_url_entry), std::nullopt);
}

// The proxy choice is saved with the connection and shown again next time;
// like the rest of the connection, it reaches the settings only by a sign-in.
TEST_F(ConnectionConfigDialogTest, ProxyChoiceIsStoredWithTheConnection)
{
    using Mode = ProxyChoice::Mode;
    const struct {
        const char* name;
        QString typed;
        ProxyChoice stored;
    } cases[] = {
        {"an address",
         QStringLiteral(" http://proxy.lan:3128 "),
         {Mode::Manual, QStringLiteral("http://proxy.lan:3128")}},
        {"this one: an address",
         QStringLiteral("this one: http://proxy.lan:8080"),
         {Mode::Manual, QStringLiteral("http://proxy.lan:8080")}},
        {"none", QStringLiteral("Proxy: none"), {Mode::None, {}}},
        {"proxy: this one:",
         QStringLiteral("Proxy: this one: proxy.lan:3128"),
         {Mode::Manual, QStringLiteral("proxy.lan:3128")}},
        {"system", QStringLiteral("System "), {Mode::System, {}}},
    };
    for (const auto& c : cases) {
        {
            ConnectionConfigDialog dialog(QStringLiteral("http://a"), QStringLiteral("db"));
            dialog.show();
            dialog.proxy_row->choice_box->setEditText(c.typed);
            QTest::keyClick(dialog.proxy_row->choice_box->lineEdit(), Qt::Key_Return);
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
            EXPECT_EQ(dialog.proxy, c.stored) << c.name;
            const ConnectionConfigDialog again(QStringLiteral("http://a"), QStringLiteral("db"),
                                               nullptr, dialog.proxy);
            EXPECT_EQ(again.proxy_row->choice(), c.stored) << c.name;
        }
        EXPECT_TRUE(auth_snapshot().isEmpty()) << c.name;
    }
}

// A manual proxy needs an address, and its password is never written to the
// settings file.
TEST_F(ConnectionConfigDialogTest, UnstorableProxyWarnsAndStaysOpen)
{
    const struct {
        QString typed;
        const char* message;
    } cases[] = {
        {QStringLiteral("   "),
         "Please enter the proxy's address, or choose another proxy setting."},
        {QStringLiteral("http://agent:s3cret@proxy.lan:3128"),
         "The proxy address holds a password, which would be stored as plain text. Enter it "
         "without the password."},
    };
    const ProxyChoice before{ProxyChoice::Mode::None, {}};
    for (const auto& c : cases) {
        QStringList boxes;
        ModernMessageBox::set_test_responder([&](ModernMessageBox& box) {
            boxes << box.kind() % QLatin1Char('|') % box.title_text() % QLatin1Char('|') %
                         box.message_text();
            box.accept();
        });
        ConnectionConfigDialog dialog(QStringLiteral("http://old"), QStringLiteral("old"), nullptr,
                                      before);
        dialog.show();
        dialog.proxy_row->choice_box->setEditText(c.typed);
        QTest::mouseClick(dialog.save_button, Qt::LeftButton);
        EXPECT_EQ(boxes, QStringList{QStringLiteral("warning|Proxy|") + QLatin1String(c.message)});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.server_url, QStringLiteral("http://old"));
        EXPECT_EQ(dialog.proxy, before);
    }
    QSettings settings = auth_settings();
    for (const QString& key : settings.allKeys()) {
        EXPECT_FALSE(settings.value(key).toString().contains(QLatin1String("s3cret")))
            << key.toStdString();
    }
}

// The proxy shares the subtitle's line: it takes no height from the fields and
// cuts no text short.
TEST_F(ConnectionConfigDialogTest, ProxyChoiceLeavesTheFieldsTheirHeight)
{
    ConnectionConfigDialog with_proxy(QStringLiteral("http://a"), QStringLiteral("db"));
    with_proxy.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&with_proxy));
    const auto box = [&with_proxy](const QWidget* widget) {
        return QRect(widget->mapTo(&with_proxy, QPoint(0, 0)), widget->size());
    };
    const QRect row = box(with_proxy.proxy_row);
    EXPECT_LE(row.bottom(), box(with_proxy.url_input).top()) << "overlaps the server field";
    EXPECT_TRUE(row.right() <= box(with_proxy.save_button).right()) << "leaves the card";
    const QComboBox* choice = with_proxy.proxy_row->choice_box;
    EXPECT_GE(choice->height(), choice->minimumSizeHint().height()) << "squeezed";
    EXPECT_GE(choice->width(), choice->sizeHint().width()) << "its entries cut short";
    for (const QLabel* label : with_proxy.findChildren<QLabel*>()) {
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
}

TEST_F(ConnectionConfigDialogTest, CloseButtonAndEscapeReject)
{
    for (const bool by_button : {true, false}) {
        ConnectionConfigDialog dialog(QStringLiteral("http://old"), QStringLiteral("old"));
        dialog.show();
        dialog.url_input->setText(QStringLiteral("http://new"));
        if (by_button) {
            QTest::mouseClick(dialog.close_button, Qt::LeftButton);
        } else {
            QTest::keyClick(dialog.url_input, Qt::Key_Escape);
        }
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.server_url, QStringLiteral("http://old"));
    }
}

TEST_F(ConnectionConfigDialogTest, DraggingTheCardMovesTheWindow)
{
    ConnectionConfigDialog dialog;
    dialog.move(200, 150);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    const QPoint local(250, 30); // the card's title row, outside every control
    QWidget* target = dialog.childAt(local);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(qobject_cast<QPushButton*>(target), nullptr);
    QPoint global = dialog.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, target->mapFromGlobal(global), global,
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    global += QPoint(-30, 45);
    QMouseEvent move(QEvent::MouseMove, target->mapFromGlobal(global), global, Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, target->mapFromGlobal(global), global,
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    EXPECT_EQ(dialog.pos(), start + QPoint(-30, 45));
}

} // namespace

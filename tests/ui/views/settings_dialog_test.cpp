// The settings dialog: what it shows, what it stores, how it closes.
#include "core/agent_config.h"
#include "server/proxy_choice.h"
#include "ui/desktop/desktop_services.h"
#include "ui/settings/settings_dialog.h"
#include "ui/widgets/proxy_choice_row.h"
#include "views_fixture.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace views_test;

namespace {

QSettings auth()
{
    return QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("Auth"));
}

class SettingsTest : public ViewsTest {};

TEST_F(SettingsTest, OpensWithTheDefaultsWhenNothingIsStored)
{
    SettingsDialog dialog;
    EXPECT_EQ(dialog.url_input->text(), QStringLiteral("http://localhost:8069"));
    EXPECT_EQ(dialog.db_input->text(), QStringLiteral("odoo"));
    EXPECT_EQ(dialog.url_input->placeholderText(), QStringLiteral("Server URL"));
    EXPECT_EQ(dialog.db_input->placeholderText(), QStringLiteral("Database Name"));
    // 500 × 380, and taller by the line that names the probes of this desktop.
    EXPECT_EQ(dialog.width(), 500);
    EXPECT_GT(dialog.height(), 380);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Settings"));
    // Shown as "Save & Restart": a single ampersand would be eaten as a mnemonic.
    EXPECT_EQ(dialog.save_btn->text(), QStringLiteral("Save && Restart"));
    EXPECT_EQ(dialog.close_btn->text(), QStringLiteral("Close"));
}

TEST_F(SettingsTest, OpensOnTheUrlFieldAndReturnSaves)
{
    SettingsDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.focusWidget(), dialog.url_input);
    EXPECT_TRUE(dialog.save_btn->isDefault());
    EXPECT_FALSE(dialog.close_x_btn->isDefault());
}

TEST_F(SettingsTest, OpensWithTheStoredConnection)
{
    auth().setValue(QStringLiteral("odoo_url"), QStringLiteral("https://erp.example.test"));
    auth().setValue(QStringLiteral("odoo_db"), QStringLiteral("prod"));
    SettingsDialog dialog;
    EXPECT_EQ(dialog.url_input->text(), QStringLiteral("https://erp.example.test"));
    EXPECT_EQ(dialog.db_input->text(), QStringLiteral("prod"));
}

TEST_F(SettingsTest, BlankFieldsWarnAndStoreNothing)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("   "), QStringLiteral("odoo")},
        {QString(), QStringLiteral("odoo")},
        {QStringLiteral("http://localhost:8069"), QString()},
        {QStringLiteral("http://localhost:8069"), QStringLiteral(" \t ")},
    };
    for (const auto& [url, database] : cases) {
        boxes.clear();
        SettingsDialog dialog;
        dialog.show();
        dialog.url_input->setText(url);
        dialog.db_input->setText(database);
        QTest::mouseClick(dialog.save_btn, Qt::LeftButton);

        ASSERT_EQ(boxes.size(), 1) << url.toStdString() << "|" << database.toStdString();
        EXPECT_EQ(boxes.first().kind, ModernMessageBox::Warning);
        EXPECT_EQ(boxes.first().title, QStringLiteral("Invalid Input"));
        EXPECT_EQ(boxes.first().text, QStringLiteral("Server URL and Database are required."));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.url_input->text(), url); // as typed
        EXPECT_FALSE(auth().contains(QStringLiteral("odoo_url")));
        EXPECT_FALSE(auth().contains(QStringLiteral("odoo_db")));
    }
}

TEST_F(SettingsTest, SavingStoresTrimmedValuesInformsAndQuits)
{
    // Inside the application's own loop, as in the running agent: saving must
    // end that loop.
    QTimer::singleShot(0, qApp, [] {
        auto* dialog = new SettingsDialog();
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog, &QObject::deleteLater);
        dialog->url_input->setText(QStringLiteral("  https://erp.example.test:8069 "));
        dialog->db_input->setText(QStringLiteral("\tprod  "));
        dialog->show();
        QTest::mouseClick(dialog->save_btn, Qt::LeftButton);
    });
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(99); }); // guard: no quit came
    const int code = QCoreApplication::exec();

    EXPECT_EQ(code, 0);
    EXPECT_EQ(auth().value(QStringLiteral("odoo_url")).toString(),
              QStringLiteral("https://erp.example.test:8069"));
    EXPECT_EQ(auth().value(QStringLiteral("odoo_db")).toString(), QStringLiteral("prod"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first().kind, ModernMessageBox::Info);
    EXPECT_EQ(boxes.first().title, QStringLiteral("Settings Saved"));
    EXPECT_EQ(boxes.first().text, QStringLiteral("Application will now close to apply changes.\n"
                                                 "Please manually restart the application."));
}

// The proxy is saved with the connection, shown on the subtitle's line
// without cutting any text short; a proxy address with a password is refused.
TEST_F(SettingsTest, ProxyIsSavedWithTheConnection)
{
    const ProxyChoice manual{ProxyChoice::Mode::Manual, QStringLiteral("http://proxy.lan:3128")};
    QTimer::singleShot(0, qApp, [] {
        auto* dialog = new SettingsDialog();
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog, &QObject::deleteLater);
        dialog->show();
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
        const QComboBox* choice = dialog->proxy_row->choice_box;
        EXPECT_GE(choice->width(), choice->sizeHint().width()) << "its entries cut short";
        dialog->proxy_row->choice_box->setEditText(
            QStringLiteral("http://agent:s3cret@proxy.lan:3128"));
        QTest::mouseClick(dialog->save_btn, Qt::LeftButton); // refused: stays open
        dialog->proxy_row->choice_box->setEditText(
            QStringLiteral("this one: http://proxy.lan:3128"));
        QTest::mouseClick(dialog->save_btn, Qt::LeftButton);
    });
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(99); }); // guard: no quit came
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(ProxyChoice::stored(), manual);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes.first().title, QStringLiteral("Proxy"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Settings Saved"));
    const SettingsDialog again;
    EXPECT_EQ(again.proxy_row->choice(), manual);
}

TEST_F(SettingsTest, CloseCrossAndEscapeChangeNothing)
{
    auth().setValue(QStringLiteral("odoo_url"), QStringLiteral("https://kept.example.test"));
    const std::function<void(SettingsDialog&)> ways[] = {
        [](SettingsDialog& d) { QTest::mouseClick(d.close_btn, Qt::LeftButton); },
        [](SettingsDialog& d) { QTest::mouseClick(d.close_x_btn, Qt::LeftButton); },
        [](SettingsDialog& d) { QTest::keyClick(d.url_input, Qt::Key_Escape); },
    };
    for (const auto& close : ways) {
        SettingsDialog dialog;
        dialog.show();
        dialog.url_input->setText(QStringLiteral("https://changed.example.test"));
        dialog.db_input->setText(QStringLiteral("changed"));
        close(dialog);

        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(auth().value(QStringLiteral("odoo_url")).toString(),
                  QStringLiteral("https://kept.example.test"));
        EXPECT_FALSE(auth().contains(QStringLiteral("odoo_db")));
    }
}

TEST_F(SettingsTest, DraggingTheCardMovesTheDialog)
{
    SettingsDialog dialog;
    dialog.move(200, 150);
    dialog.show();
    const QPoint start = dialog.pos();
    const QPoint global = dialog.mapToGlobal(QPoint(250, 30));
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                          Qt::MouseButtons held) {
        QMouseEvent event(type, dialog.mapFromGlobal(at), at, button, held, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
    };
    send(QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, global + QPoint(-40, 60), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, global + QPoint(-40, 60), Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseMove, global + QPoint(100, 100), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(dialog.pos(), start + QPoint(-40, 60));

    // A right-button press does not start a drag.
    send(QEvent::MouseButtonPress, global, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, global + QPoint(10, 10), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(dialog.pos(), start + QPoint(-40, 60));
}

} // namespace

// The line naming the live probes is shown whole, below the fields, which keep
// their height.
TEST_F(SettingsTest, ShowsWhichProbesAreLiveOnThisDesktop)
{
    SettingsDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.probes_label->text(), desktop().live_probes());
    EXPECT_TRUE(dialog.probes_label->text().startsWith(QStringLiteral("X11 desktop: ")));
    EXPECT_TRUE(dialog.probes_label->isVisible());
    EXPECT_GE(dialog.probes_label->height(),
              dialog.probes_label->heightForWidth(dialog.probes_label->width()));
    EXPECT_GE(dialog.db_input->height(), 60);
    EXPECT_GT(dialog.probes_label->y(), dialog.db_input->y());
    EXPECT_LT(dialog.probes_label->y(), dialog.save_btn->y());
}

// The screenshot policy last received from the server, in one sentence, shown
// whole above the buttons.
TEST_F(SettingsTest, SaysWhichScreenshotPolicyApplies)
{
    QSettings stored(QStringLiteral("QuorvelClone"), QStringLiteral("AgentConfig"));
    stored.clear();
    {
        SettingsDialog dialog;
        EXPECT_EQ(dialog.policy_label->text(),
                  QStringLiteral("Screenshots every 5 min; never of: private browser windows"));
    }
    QJsonObject config;
    for (const auto& [key, value] : agent_config::merge_server_config(
             config, QJsonObject{{QStringLiteral("screenshot_interval"), 10},
                                 {QStringLiteral("screenshot_blur"), true},
                                 {QStringLiteral("screenshot_exclude"),
                                  QJsonArray{QStringLiteral("KeePassXC"), QStringLiteral("Bank")}},
                                 {QStringLiteral("screenshot_review_seconds"), 60}})) {
        stored.setValue(key, value);
    }
    stored.sync();
    SettingsDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.policy_label->text(),
              QStringLiteral("Screenshots every 10 min, blurred; never of: private browser "
                             "windows, KeePassXC, Bank; you can withhold each one for 60 s"));
    EXPECT_TRUE(dialog.policy_label->isVisible());
    EXPECT_GE(dialog.policy_label->height(),
              dialog.policy_label->heightForWidth(dialog.policy_label->width()));
    EXPECT_GT(dialog.policy_label->y(), dialog.probes_label->y());
    EXPECT_LT(dialog.policy_label->y() + dialog.policy_label->height(), dialog.save_btn->y());
    stored.clear();
}

#include "ui/widgets/modern_message_box.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

class ModernMessageBoxTest : public ::testing::Test {
protected:
    void TearDown() override { ModernMessageBox::set_test_responder({}); }

    // Answers every box with `answer` and records what was shown.
    void respond(std::function<void(ModernMessageBox&)> answer)
    {
        ModernMessageBox::set_test_responder([this, answer](ModernMessageBox& box) {
            seen_kind = box.kind();
            seen_glyph = box.glyph();
            seen_title = box.title_text();
            seen_buttons.clear();
            for (QPushButton* button : box.buttons()) {
                seen_buttons << button->text();
            }
            answer(box);
        });
    }

    static void click(ModernMessageBox& box, const QString& text)
    {
        for (QPushButton* button : box.buttons()) {
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
        box.done(-1);
    }

    QString seen_kind;
    QString seen_glyph;
    QString seen_title;
    QStringList seen_buttons;
};

// Clicking the only button of a box gives accepted exactly for the primary texts.
TEST_F(ModernMessageBoxTest, PrimaryButtonsAcceptAndOthersReject)
{
    const struct {
        const char* text;
        bool accepts;
    } cases[] = {
        {"OK", true},      {"ok", true},    {"Yes", true},   {"SAVE", true},
        {"Confirm", true}, {"rEtRy", true}, {"No", false},   {"Cancel", false},
        {"Close", false},  {"Okay", false}, {"Yes!", false}, {"Save As", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        ModernMessageBox box(nullptr, QStringLiteral("T"), QStringLiteral("Body"),
                             ModernMessageBox::Info, {text});
        respond([text](ModernMessageBox& shown) { click(shown, text); });
        const int result = box.exec();
        EXPECT_EQ(result, c.accepts ? QDialog::Accepted : QDialog::Rejected) << c.text;
        EXPECT_EQ(ModernMessageBox::is_primary(text), c.accepts) << c.text;
    }
}

TEST_F(ModernMessageBoxTest, SeveralPrimaryButtonsAllAccept)
{
    for (const QString& pressed : {QStringLiteral("Save"), QStringLiteral("Retry")}) {
        ModernMessageBox box(
            nullptr, QStringLiteral("T"), QString(), ModernMessageBox::Question,
            {QStringLiteral("Save"), QStringLiteral("Retry"), QStringLiteral("Cancel")});
        respond([pressed](ModernMessageBox& shown) { click(shown, pressed); });
        EXPECT_EQ(box.exec(), QDialog::Accepted) << pressed.toStdString();
        EXPECT_EQ(seen_buttons, (QStringList{QStringLiteral("Save"), QStringLiteral("Retry"),
                                             QStringLiteral("Cancel")}));
    }
}

TEST_F(ModernMessageBoxTest, MissingOrEmptyButtonListGivesOneDefaultOk)
{
    ModernMessageBox without(nullptr, QStringLiteral("T"), QStringLiteral("x"));
    ModernMessageBox empty(nullptr, QStringLiteral("T"), QStringLiteral("x"),
                           ModernMessageBox::Warning, QStringList{});
    for (ModernMessageBox* box : {&without, &empty}) {
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons().front()->text(), QStringLiteral("OK"));
        EXPECT_TRUE(box->buttons().front()->isDefault());
        respond([](ModernMessageBox& shown) { QTest::keyClick(&shown, Qt::Key_Return); });
        EXPECT_EQ(box->exec(), QDialog::Accepted);
    }
}

// Enter chooses the first button whichever it is; Escape always rejects.
TEST_F(ModernMessageBoxTest, EnterChoosesTheFirstButtonAndEscapeRejects)
{
    const struct {
        QStringList buttons;
        Qt::Key key;
        int result;
    } cases[] = {
        {{QStringLiteral("Yes"), QStringLiteral("No")}, Qt::Key_Return, QDialog::Accepted},
        {{QStringLiteral("No"), QStringLiteral("Yes")}, Qt::Key_Enter, QDialog::Rejected},
        {{QStringLiteral("Yes"), QStringLiteral("No")}, Qt::Key_Escape, QDialog::Rejected},
        {{QStringLiteral("OK")}, Qt::Key_Escape, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        ModernMessageBox box(nullptr, QStringLiteral("T"), QString(), ModernMessageBox::Question,
                             c.buttons);
        const Qt::Key key = c.key;
        respond([key](ModernMessageBox& shown) {
            // A key typed on the last button must not change what Enter means.
            QTest::keyClick(shown.buttons().back(), key);
        });
        EXPECT_EQ(box.exec(), c.result) << c.buttons.join(QLatin1Char(',')).toStdString();
    }
}

TEST_F(ModernMessageBoxTest, StaticHelpersShowTheirKindAndButtons)
{
    using Helper = std::function<int()>;
    const struct {
        Helper show;
        QString kind;
        QString glyph;
        QStringList buttons;
    } cases[] = {
        {[] {
             return ModernMessageBox::warning(nullptr, QStringLiteral("W"), QStringLiteral("w"));
         },
         ModernMessageBox::Warning,
         QStringLiteral("\u26A0\uFE0F"),
         {QStringLiteral("OK")}},
        {[] {
             return ModernMessageBox::information(nullptr, QStringLiteral("I"),
                                                  QStringLiteral("i"));
         },
         ModernMessageBox::Info,
         QStringLiteral("\u2139\uFE0F"),
         {QStringLiteral("OK")}},
        {[] {
             return ModernMessageBox::critical(nullptr, QStringLiteral("E"), QStringLiteral("e"));
         },
         ModernMessageBox::Error,
         QStringLiteral("\u274C"),
         {QStringLiteral("OK")}},
        {[] {
             return ModernMessageBox::question(nullptr, QStringLiteral("Q"), QStringLiteral("q"))
                        ? 1
                        : 0;
         },
         ModernMessageBox::Question,
         QStringLiteral("\u2753"),
         {QStringLiteral("Yes"), QStringLiteral("No")}},
    };
    for (const auto& c : cases) {
        respond([](ModernMessageBox& shown) { click(shown, shown.buttons().front()->text()); });
        EXPECT_EQ(c.show(), 1) << c.kind.toStdString(); // Accepted, or true for question
        EXPECT_EQ(seen_kind, c.kind);
        EXPECT_EQ(seen_glyph, c.glyph);
        EXPECT_EQ(seen_buttons, c.buttons);
    }
}

TEST_F(ModernMessageBoxTest, QuestionIsFalseOnNoAndOnEscape)
{
    respond([](ModernMessageBox& shown) { click(shown, QStringLiteral("No")); });
    EXPECT_FALSE(ModernMessageBox::question(nullptr, QStringLiteral("Q"), QStringLiteral("q")));
    respond([](ModernMessageBox& shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
    EXPECT_FALSE(ModernMessageBox::question(nullptr, QStringLiteral("Q"), QStringLiteral("q")));
    respond([](ModernMessageBox& shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
    EXPECT_EQ(ModernMessageBox::warning(nullptr, QStringLiteral("W"), QStringLiteral("w")),
              QDialog::Rejected);
}

// The icon circle is painted in the kind's background; unknown kinds look like info.
TEST_F(ModernMessageBoxTest, KindsPaintTheirIconAndUnknownKindsFallBackToInfo)
{
    const struct {
        QString kind;
        QString glyph;
        QColor background;
    } cases[] = {
        {QStringLiteral("info"), QStringLiteral("\u2139\uFE0F"), QColor(0xE8, 0xFC, 0xF3)},
        {QStringLiteral("warning"), QStringLiteral("\u26A0\uFE0F"), QColor(0xFF, 0xFA, 0xE6)},
        {QStringLiteral("error"), QStringLiteral("\u274C"), QColor(0xFF, 0xEB, 0xE6)},
        {QStringLiteral("question"), QStringLiteral("\u2753"), QColor(0xEA, 0xE6, 0xFF)},
        {QStringLiteral("critical"), QStringLiteral("\u2139\uFE0F"), QColor(0xE8, 0xFC, 0xF3)},
        {QString(), QStringLiteral("\u2139\uFE0F"), QColor(0xE8, 0xFC, 0xF3)},
    };
    for (const auto& c : cases) {
        ModernMessageBox box(nullptr, QStringLiteral("T"), QStringLiteral("x"), c.kind);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        auto* icon = box.findChild<QLabel*>(QStringLiteral("MsgIcon"));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->text(), c.glyph) << c.kind.toStdString();
        EXPECT_EQ(icon->size(), QSize(60, 60));
        // Inside the circle, left of the centred glyph; the corner lies outside
        // it, on the white card.
        const QImage shown = box.grab().toImage();
        const QPoint origin = icon->mapTo(&box, QPoint(0, 0));
        EXPECT_EQ(shown.pixelColor(origin + QPoint(8, 30)), c.background) << c.kind.toStdString();
        EXPECT_EQ(shown.pixelColor(origin + QPoint(1, 1)), QColor(Qt::white))
            << c.kind.toStdString();
    }
}

// The texts the agent shows, a server error and hostile names: the box keeps
// its width, grows to show the whole text and never lets icon, title and text
// overlap.
TEST_F(ModernMessageBoxTest, BoxGrowsToFitItsText)
{
    const QString server_error = QStringLiteral(
        "Error initializing main window: unable to open database file "
        "/home/someone/.local/share/time_tracking_offline.db: disk I/O error (SQLITE_IOERR_SHORT_"
        "READ) while reading page 4711 of the write-ahead log; the server said: "
        "<html><body><h1>502 Bad Gateway</h1></body></html>");
    struct Case {
        QString title;
        QString text;
        QString kind;
    };
    const Case cases[] = {
        {QStringLiteral("Missing Fields"),
         QStringLiteral("Please enter both Server URL and Database Name."),
         ModernMessageBox::Warning},
        {QStringLiteral("Delete Screenshot"),
         QStringLiteral("Are you sure you want to delete this screenshot? This cannot be undone."),
         ModernMessageBox::Question},
        {QStringLiteral("Settings Saved"),
         QStringLiteral("Application will now close to apply changes.\n"
                        "Please manually restart the application."),
         ModernMessageBox::Info},
        {QStringLiteral("Startup Failed"), server_error, ModernMessageBox::Error},
        {QStringLiteral("A title long enough to need two lines in the box, from a server"),
         QStringLiteral("x").repeated(260), ModernMessageBox::Error},
        {QStringLiteral("Confirm Quit"),
         QStringLiteral("Tracking is active. Stop tracking and quit?"), ModernMessageBox::Question},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(40).toStdString());
        ModernMessageBox box(nullptr, c.title, c.text, c.kind);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_EQ(box.width(), 420);
        EXPECT_GE(box.height(), 260);

        auto* title = box.findChild<QLabel*>(QStringLiteral("MsgTitle"));
        ASSERT_NE(title, nullptr);
        QLabel* text = box.text_label();
        for (QLabel* label : {title, text}) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height())
                << label->objectName().toStdString();
        }
        // The text is not cut by the area that shows it.
        const QRect text_area(text->parentWidget()->mapTo(&box, QPoint(0, 0)),
                              text->parentWidget()->size());
        EXPECT_LE(text->height(), text_area.height());

        const auto in_box = [&box](QWidget* w) {
            return QRect(w->mapTo(&box, QPoint(0, 0)), w->size());
        };
        const QRect icon = in_box(box.icon_label());
        const QRect title_rect = in_box(title);
        EXPECT_FALSE(icon.intersects(title_rect));
        EXPECT_FALSE(icon.intersects(text_area));
        EXPECT_FALSE(title_rect.intersects(text_area));
        for (QPushButton* button : box.buttons()) {
            EXPECT_FALSE(in_box(button).intersects(text_area));
            EXPECT_LE(in_box(button).bottom(), box.height());
        }
    }
}

TEST_F(ModernMessageBoxTest, TextTallerThanTheScreenScrolls)
{
    const QString huge = QStringLiteral("A rather long sentence that keeps going. ").repeated(400);
    ModernMessageBox box(nullptr, QStringLiteral("Title"), huge, ModernMessageBox::Error);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QRect screen = box.screen()->availableGeometry();
    EXPECT_EQ(box.width(), 420);
    EXPECT_LE(box.height(), screen.height());
    auto* area = box.findChild<QScrollArea*>(QStringLiteral("MsgTextScroll"));
    ASSERT_NE(area, nullptr);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(box.message_text(), huge);
}

TEST_F(ModernMessageBoxTest, IconIsNamedByItsKind)
{
    const std::pair<QString, QString> cases[] = {
        {ModernMessageBox::Warning, QStringLiteral("Warning")},
        {ModernMessageBox::Question, QStringLiteral("Question")},
        {ModernMessageBox::Error, QStringLiteral("Error")},
        {ModernMessageBox::Info, QStringLiteral("Information")},
    };
    for (const auto& [kind, name] : cases) {
        ModernMessageBox box(nullptr, QStringLiteral("T"), QStringLiteral("x"), kind);
        EXPECT_EQ(box.icon_label()->accessibleName(), name);
    }
}

TEST_F(ModernMessageBoxTest, MessageIsShownAsPlainText)
{
    ModernMessageBox box(nullptr, QStringLiteral("T"), QStringLiteral("<b>5 < 6</b>"));
    auto* text = box.findChild<QLabel*>(QStringLiteral("MsgText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(QStringLiteral("&lt;b&gt;5 &lt; 6&lt;/b&gt;")));
}

// Dragging the surface moves the box by the cursor's movement; a press on a button does not.
TEST_F(ModernMessageBoxTest, DraggingTheSurfaceMovesTheBox)
{
    ModernMessageBox box(nullptr, QStringLiteral("Drag me"), QStringLiteral("x"));
    box.move(300, 200);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QPoint start = box.pos();

    auto drag = [](QWidget* target, QPoint delta) {
        const QPoint local(target->width() / 2, target->height() / 2);
        QPoint global = target->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        for (int step = 0; step < 2; ++step) { // two moves: each adds its own part
            global += delta / 2;
            QMouseEvent move(QEvent::MouseMove, target->mapFromGlobal(global), global, Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, target->mapFromGlobal(global), global,
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    };

    drag(box.findChild<QLabel*>(QStringLiteral("MsgTitle")), QPoint(40, 24));
    EXPECT_EQ(box.pos(), start + QPoint(40, 24));

    const QPoint after_drag = box.pos();
    drag(box.buttons().front(), QPoint(60, 60));
    EXPECT_EQ(box.pos(), after_drag);

    // A move after the release does not drag.
    const QPoint global = box.mapToGlobal(QPoint(20, 20)) + QPoint(30, 30);
    QMouseEvent stray(QEvent::MouseMove, box.mapFromGlobal(global), global, Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &stray);
    EXPECT_EQ(box.pos(), after_drag);
}

} // namespace

// A box opened from a frameless sub-dialog (the settings card, the
// connection dialog) opens centred on that dialog, wherever it stands.
TEST(ModernMessageBoxPlacement, CentredOnAFramelessParentDialog)
{
    QDialog parent;
    parent.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    parent.setFixedSize(500, 400);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    parent.move(screen.left() + screen.width() / 2, screen.top() + screen.height() / 4);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QPoint box_centre;
    ModernMessageBox::set_test_responder([&](ModernMessageBox& box) {
        box_centre = box.frameGeometry().center();
        box.accept();
    });
    ModernMessageBox::information(&parent, QStringLiteral("Settings Saved"),
                                  QStringLiteral("Saved."));
    ModernMessageBox::set_test_responder({});
    const QPoint offset = box_centre - parent.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 4)
        << "box centre " << box_centre.x() << "," << box_centre.y() << "; dialog centre "
        << parent.frameGeometry().center().x() << "," << parent.frameGeometry().center().y();
}

// The idle dialog on its own: what it shows, its answers, and dragging.
#include "platform/platform_probes.h"
#include "ui/presence/idle_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

QStringList label_texts(const QWidget& root)
{
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    return texts;
}

void send_mouse(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButton button,
                Qt::MouseButtons held)
{
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

TEST(IdleDialog, ShowsTheQuestionAndTheIdleTime)
{
    IdleDialog dialog(312);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Are you still working?"));
    EXPECT_EQ(dialog.width(), 550);
    EXPECT_GE(dialog.height(), 320);
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // Translucent over a compositing manager, else cut to the card's outline.
    if (compositing_manager_running()) {
        EXPECT_TRUE(dialog.testAttribute(Qt::WA_TranslucentBackground));
    } else {
        EXPECT_FALSE(dialog.mask().isEmpty());
    }
    EXPECT_NE(dialog.findChild<QFrame*>(QStringLiteral("IdleCard")), nullptr);
    const QStringList labels = label_texts(dialog);
    ASSERT_EQ(labels.size(), 4);
    // Under the counter: what happened to the idle stretch (counted, by default).
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^The 5 min since \\d\\d:\\d\\d were counted as work\\.$"))
                    .match(labels[3])
                    .hasMatch())
        << labels[3].toStdString();
    EXPECT_EQ(labels.mid(0, 3),
              (QStringList{QStringLiteral("⏸"),
                           QStringLiteral("Hi. It seems you were away.\nWill you start working "
                                          "now, or are you still on break?"),
                           QStringLiteral("You were idle for: 5m 12s")}));
    for (QPushButton* button : {dialog.break_button(), dialog.resume_button()}) {
        EXPECT_EQ(button->height(), 45);
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        // Screen readers say what the button shows.
        EXPECT_EQ(button->accessibleName().toUpper(), button->text());
    }
    EXPECT_EQ(dialog.break_button()->text(), QStringLiteral("I'M ON BREAK"));
    EXPECT_EQ(dialog.resume_button()->text(), QStringLiteral("START WORKING AGAIN"));
}

// The question is read whole: every label gets the height its text needs at
// its width, nothing overlaps, and the buttons stay inside the dialog.
TEST(IdleDialog, GrowsToFitItsQuestion)
{
    for (const int idle : {0, 312, 99 * 60 * 60 + 59}) {
        IdleDialog dialog(idle);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const auto in_dialog = [&dialog](QWidget* w) {
            return QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size());
        };
        QList<QRect> taken;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height())
                    << label->text().toStdString();
            } else {
                EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
            }
            taken.append(in_dialog(label));
        }
        taken.append(in_dialog(dialog.break_button()).united(in_dialog(dialog.resume_button())));
        for (int i = 0; i < taken.size(); ++i) {
            EXPECT_TRUE(dialog.rect().contains(taken.at(i)));
            for (int j = i + 1; j < taken.size(); ++j) {
                EXPECT_FALSE(taken.at(i).intersects(taken.at(j))) << i << " " << j;
            }
        }
    }
}

TEST(IdleDialog, ReturnStartsWorkingAgain)
{
    IdleDialog dialog(60);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.resume_button()->isDefault());
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(IdleDialog, IdleTextSplitsMinutesAndSeconds)
{
    EXPECT_EQ(IdleDialog::idle_text(0), QStringLiteral("You were idle for: 0m 0s"));
    EXPECT_EQ(IdleDialog::idle_text(59), QStringLiteral("You were idle for: 0m 59s"));
    EXPECT_EQ(IdleDialog::idle_text(60), QStringLiteral("You were idle for: 1m 0s"));
    EXPECT_EQ(IdleDialog::idle_text(7322), QStringLiteral("You were idle for: 122m 2s"));
}

struct AnswerCase {
    const char* name;
    int expected; // QDialog::DialogCode
};

class IdleDialogAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(IdleDialogAnswer, ButtonsAndEscape)
{
    IdleDialog dialog(10);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const std::string name = GetParam().name;
    if (name == "start_working_again") {
        QTest::mouseClick(dialog.resume_button(), Qt::LeftButton);
    } else if (name == "on_break") {
        QTest::mouseClick(dialog.break_button(), Qt::LeftButton);
    } else {
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().toInt(), GetParam().expected);
    EXPECT_FALSE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Answers, IdleDialogAnswer,
                         ::testing::Values(AnswerCase{"start_working_again", QDialog::Accepted},
                                           AnswerCase{"on_break", QDialog::Rejected},
                                           AnswerCase{"escape", QDialog::Rejected}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IdleDialog, DragsWithTheLeftButtonOnly)
{
    IdleDialog dialog(10);
    dialog.move(100, 100);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    const QPoint grab = dialog.mapToGlobal(QPoint(30, 30));

    send_mouse(&dialog, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    send_mouse(&dialog, QEvent::MouseMove, grab + QPoint(120, 45), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dialog.pos(), start + QPoint(120, 45));
    send_mouse(&dialog, QEvent::MouseButtonRelease, grab + QPoint(120, 45), Qt::LeftButton,
               Qt::NoButton);

    // After the release, moving the pointer leaves the dialog where it is.
    send_mouse(&dialog, QEvent::MouseMove, grab + QPoint(300, 300), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(dialog.pos(), start + QPoint(120, 45));

    // A right-button drag does not move it.
    const QPoint at = dialog.mapToGlobal(QPoint(30, 30));
    send_mouse(&dialog, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    send_mouse(&dialog, QEvent::MouseMove, at + QPoint(50, 50), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(dialog.pos(), start + QPoint(120, 45));
}

// The queue of boxes: one at a time, in order, never above another modal window.
#include "ui/widgets/box_queue.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace {

// A modal dialog that records, when shown, which dialog was modal under it,
// and closes itself on the next turn of its loop.
void open_box(const QString& name, QStringList& log, const std::function<void()>& while_open = {})
{
    QDialog dialog;
    dialog.setObjectName(name);
    dialog.setModal(true);
    QTimer::singleShot(0, &dialog, [&] {
        QWidget* under = QApplication::activeModalWidget();
        log.append(name + QStringLiteral(" over ") +
                   (under && under != &dialog ? under->objectName() : QStringLiteral("nothing")));
        if (while_open) {
            while_open();
        }
        // What became due meanwhile runs before this one closes.
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
        }
        dialog.accept();
    });
    dialog.exec();
}

TEST(BoxQueue, BoxesFollowEachOtherAndNeverNest)
{
    BoxQueue queue;
    QStringList log;
    queue.show([&] {
        open_box(QStringLiteral("first"), log, [&] {
            queue.show([&] { open_box(QStringLiteral("second"), log); });
            queue.show([&] { open_box(QStringLiteral("third"), log); });
        });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() == 3; }, 10000));
    EXPECT_EQ(log, (QStringList{QStringLiteral("first over nothing"),
                                QStringLiteral("second over nothing"),
                                QStringLiteral("third over nothing")}));
}

// A modal window the queue did not open (a question, the settings) holds
// the boxes back too.
TEST(BoxQueue, WaitsForAModalWindowOfItsOwn)
{
    BoxQueue queue;
    QStringList log;
    open_box(QStringLiteral("settings"), log,
             [&] { queue.show([&] { open_box(QStringLiteral("notice"), log); }); });
    EXPECT_EQ(queue.waiting(), 1) << "the notice waits while the settings are open";
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() == 2; }, 10000));
    EXPECT_EQ(log, (QStringList{QStringLiteral("settings over nothing"),
                                QStringLiteral("notice over nothing")}));
}

TEST(BoxQueue, ClearDropsWhatWaits)
{
    BoxQueue queue;
    QStringList log;
    open_box(QStringLiteral("question"), log, [&] {
        queue.show([&] { open_box(QStringLiteral("notice"), log); });
        queue.clear();
    });
    // A dropped box would come before one asked for later.
    queue.show([&] { open_box(QStringLiteral("later"), log); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() >= 2; }, 10000));
    EXPECT_EQ(log, (QStringList{QStringLiteral("question over nothing"),
                                QStringLiteral("later over nothing")}));
}

} // namespace

// Windows open fully on their screen, however large they ask to be.
#include "ui/widgets/screen_fit.h"

#include <gtest/gtest.h>
#include <QScreen>
#include <QTest>
#include <QWidget>

TEST(ScreenFitTest, AWindowLargerThanTheScreenShrinksAndOpensOnIt)
{
    for (const QSize asked : {QSize(3000, 2000), QSize(1000, 1075), QSize(1000, 700)}) {
        QWidget window;
        window.setMinimumSize(asked.boundedTo(QSize(2500, 1500)));
        window.resize(asked);
        fit_on_screen(window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        EXPECT_TRUE(available.contains(window.frameGeometry()))
            << asked.width() << "x" << asked.height();
        if (asked.width() <= available.width() && asked.height() + 40 <= available.height()) {
            EXPECT_EQ(window.size(), asked); // a window that fits keeps its size
        }
    }
}

// The one-line label for outside texts: elides to its width, keeps the full
// text for tooltip and screen readers, and lines right-to-left text up with
// the label's decorations.
#include "ui/widgets/plain_text.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QTest>
#include <QTextDocument>

namespace {

// Columns of `label` where anything darker than the background is painted.
std::pair<int, int> ink_span(ElidedLabel& label)
{
    const QImage image = label.grab().toImage();
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

} // namespace

TEST(ElidedLabelTest, ElidesToItsWidthAndKeepsTheFullText)
{
    const QString name = QStringLiteral("OPS-1 <b>Review</b> ") + QStringLiteral("x").repeated(240);
    ElidedLabel label(name);
    label.setStyleSheet(QStringLiteral("background: white; color: black;"));
    label.resize(200, 30);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));

    EXPECT_LT(label.minimumSizeHint().width(), 60);
    EXPECT_TRUE(label.is_elided());
    EXPECT_TRUE(label.shown_text().endsWith(QStringLiteral("…")));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.shown_text()), 200);
    EXPECT_EQ(label.text(), name);
    EXPECT_EQ(label.accessibleName(), name);
    QTextDocument tip;
    tip.setHtml(label.toolTip());
    EXPECT_EQ(tip.toPlainText(), name);

    label.resize(4000, 30);
    EXPECT_FALSE(label.is_elided());
}

TEST(ElidedLabelTest, RightToLeftTextStartsWhereTheDecorationsAre)
{
    for (const QString& text :
         {QStringLiteral("Quarterly report"), QStringLiteral("مراجعة تقرير الربع")}) {
        ElidedLabel label(text);
        label.setStyleSheet(QStringLiteral("background: white; color: black; font-size: 15px;"));
        label.resize(600, 30);
        label.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
        const auto [first, last] = ink_span(label);
        EXPECT_LT(first, 10) << text.toStdString();
        EXPECT_LT(last, 300) << text.toStdString();
    }
}

TEST(PlainTextTest, ToolTipsAndLabelsShowMarkupLiterally)
{
    const QString text = QStringLiteral("<img src=\"/dev/zero\"> & <a href=\"x\">link</a>");
    QTextDocument tip;
    tip.setHtml(plain_text::tool_tip(text));
    EXPECT_EQ(tip.toPlainText(), text);
    EXPECT_TRUE(plain_text::tool_tip(QString()).isEmpty());

    QLabel* label = plain_text::label(text);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_FALSE(label->openExternalLinks());
    delete label;
}

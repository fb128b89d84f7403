// Names from the server and window titles from the desktop, as the task
// cards, dashboard rows and gallery cards show them: controls and stray
// direction overrides cannot reorder or cut the text next to them, and a name
// of megabytes is drawn short.
#include "ui/dashboard/dashboard_task_row.h"
#include "ui/gallery/modern_screenshot_card.h"
#include "ui/timer/task_item.h"
#include "ui/widgets/modern_message_box.h"
#include "ui/widgets/plain_text.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocument>

namespace {

// First strong isolate and pop directional isolate.
const QString fsi = QString(QChar(0x2068));
const QString pdi = QString(QChar(0x2069));

QString isolated(const QString& text)
{
    return fsi + text + pdi;
}

QString with_nul(const QString& before, const QString& after)
{
    return before + QChar(0) + after;
}

// What a tooltip reads as on screen.
QString tip_text(const QString& tip)
{
    if (!Qt::mightBeRichText(tip)) {
        return tip;
    }
    QTextDocument doc;
    doc.setHtml(tip);
    return doc.toPlainText();
}

QJsonObject task_named(const QString& name, const QString& project)
{
    return QJsonObject{{QStringLiteral("id"), 7},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("project_id"), QJsonArray{3, project}}};
}

const QString project = QStringLiteral("Website");

// A name as it comes from outside, and as it is shown.
const struct {
    const char* what;
    QString raw;
    QString shown;
} names[] = {
    {"right-to-left override", QStringLiteral("Invoice \u202Etxt.exe"),
     QStringLiteral("Invoice txt.exe")},
    {"left-to-right override", QStringLiteral("\u202DABC"), QStringLiteral("ABC")},
    {"embedding left open", QStringLiteral("Notes \u202Bdraft"), QStringLiteral("Notes draft")},
    {"isolate left open", QStringLiteral("Plan \u2067B"), QStringLiteral("Plan B")},
    {"stray closers", QStringLiteral("End\u202C\u2069"), QStringLiteral("End")},
    {"override left open inside a closed isolate", QStringLiteral("\u2067\u202Eab\u2069c"),
     QStringLiteral("\u2067ab\u2069c")},
    {"closed embedding kept", QStringLiteral("a\u202Bb\u202Cc"), QStringLiteral("a\u202Bb\u202Cc")},
    {"marks kept", QStringLiteral("\u200F\u0645\u0631\u0627\u062C\u0639\u0629 1"),
     QStringLiteral("\u200F\u0645\u0631\u0627\u062C\u0639\u0629 1")},
    {"NUL", with_nul(QStringLiteral("Before"), QStringLiteral("after")),
     QStringLiteral("Beforeafter")},
    {"C0 and C1 controls", QStringLiteral("a\u0007b\u001Bc\u0080d\u009Be\u007F"),
     QStringLiteral("abcde")},
    {"line and paragraph breaks", QStringLiteral("one\ntwo\r\nthree\u2029four\u0085five"),
     QStringLiteral("one two three four five")},
    {"tab", QStringLiteral("a\tb"), QStringLiteral("a b")},
};

} // namespace

TEST(OutsideTextTest, TaskCardNamesCannotReorderOrCutTheCardsOtherText)
{
    for (const auto& c : names) {
        SCOPED_TRACE(c.what);
        TaskItem card(task_named(c.raw, project));
        const auto* name = card.findChild<QLabel*>(QStringLiteral("task_name"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), c.shown);
        EXPECT_EQ(name->accessibleName(), c.shown);
        EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("task_project"))->text(), project);
        EXPECT_EQ(card.accessibleName(),
                  isolated(c.shown) + QStringLiteral(" — ") + isolated(project));
        EXPECT_EQ(card.play_button()->accessibleName(),
                  QStringLiteral("Start tracking ") + c.shown);
        EXPECT_EQ(tip_text(card.toolTip()), c.shown);

        // The same name as the project: the card's name line stays whole.
        TaskItem flipped(task_named(project, c.raw));
        EXPECT_EQ(flipped.accessibleName(),
                  isolated(project) + QStringLiteral(" — ") + isolated(c.shown));
    }
}

TEST(OutsideTextTest, DashboardRowsAndGalleryCardsIsolateOutsideText)
{
    for (const auto& c : names) {
        SCOPED_TRACE(c.what);
        DashboardTaskRow row(0, TaskFigure{1, c.raw, 600}, 1200);
        EXPECT_EQ(row.name_label->text(), c.shown);
        EXPECT_EQ(row.bar->accessibleName(),
                  QStringLiteral("Share of today for ") + isolated(c.shown));

        GalleryShot shot;
        shot.meta_data = QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("active_window"),
                                       QJsonObject{{QStringLiteral("title"), c.raw},
                                                   {QStringLiteral("app"), QStringLiteral("x")}}}})
                .toJson());
        ModernScreenshotCard card(shot);
        EXPECT_EQ(card.title_label->accessibleName(), c.shown);
        EXPECT_EQ(card.title_label->text(), ModernScreenshotCard::elide_title(c.shown));
        EXPECT_EQ(tip_text(card.toolTip()),
                  isolated(c.shown) + QStringLiteral(" — ") + isolated(QStringLiteral("x")));
        EXPECT_TRUE(card.accessibleName().endsWith(QStringLiteral(": ") + isolated(c.shown) +
                                                   QStringLiteral(" — ") +
                                                   isolated(QStringLiteral("x"))))
            << card.accessibleName().toStdString();
    }
}

// A name of megabytes (the server may send one) is drawn as its first
// characters and "…": the card, its tooltip and its accessible name stay short.
TEST(OutsideTextTest, HugeNamesAreShownCapped)
{
    const QString huge = QStringLiteral("OPS-1 ") + QString(4 * 1024 * 1024, QLatin1Char('x'));
    const auto expect_capped = [](const QString& shown, const char* where) {
        EXPECT_LE(shown.size(), 256) << where;
        EXPECT_GE(shown.size(), 200) << where;
        EXPECT_TRUE(shown.startsWith(QStringLiteral("OPS-1 xxx"))) << where;
        EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << where;
    };

    TaskItem card(task_named(huge, huge));
    card.resize(600, 80);
    (void)card.grab(); // paints it
    const auto* name = card.findChild<QLabel*>(QStringLiteral("task_name"));
    expect_capped(name->text(), "card name");
    expect_capped(name->accessibleName(), "card name's accessible name");
    expect_capped(tip_text(name->toolTip()), "card name's tooltip");
    expect_capped(card.findChild<QLabel*>(QStringLiteral("task_project"))->text(), "project");
    expect_capped(tip_text(card.toolTip()), "card tooltip");
    EXPECT_EQ(card.accessibleName().size(),
              2 * (name->text().size() + 2) + QStringLiteral(" — ").size());

    DashboardTaskRow row(0, TaskFigure{1, huge, 600}, 1200);
    expect_capped(row.name_label->text(), "dashboard row");

    GalleryShot shot;
    shot.meta_data = QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("active_window"), huge}}).toJson());
    ModernScreenshotCard gallery_card(shot);
    expect_capped(gallery_card.title_label->accessibleName(), "gallery title");
    expect_capped(tip_text(gallery_card.toolTip()).mid(1).chopped(1), "gallery tooltip");
}

// The cap keeps characters whole: an emoji on the edge is dropped, not halved.
TEST(OutsideTextTest, CapNeverSplitsACharacter)
{
    for (int pad = 250; pad < 258; ++pad) {
        const QString name = QString(pad, QLatin1Char('a')) + QStringLiteral("🚀").repeated(10);
        const QString shown = plain_text::shown(name);
        ASSERT_LE(shown.size(), 256);
        EXPECT_TRUE(shown.endsWith(QStringLiteral("…")));
        const QString kept = shown.chopped(1);
        EXPECT_TRUE(name.startsWith(kept)) << pad;
        EXPECT_FALSE(kept.at(kept.size() - 1).isHighSurrogate()) << pad;
    }
    // Exactly at the cap: shown whole.
    const QString full(256, QLatin1Char('b'));
    EXPECT_EQ(plain_text::shown(full), full);
}

// A message box shows its title and message without their controls: a NUL
// cannot cut the spoken message, an override cannot turn the words after it.
TEST(OutsideTextTest, MessageBoxesDropControlsButKeepLineBreaks)
{
    const QString text = QStringLiteral("Server said: ") + with_nul(QStringLiteral("bad"), {}) +
                         QStringLiteral(" \u202Eone\ntwo");
    const QString shown = QStringLiteral("Server said: bad one\ntwo");
    ModernMessageBox box(nullptr, QStringLiteral("Error \u202Ehere") + QChar(0), text,
                         ModernMessageBox::Error);
    EXPECT_EQ(box.title_text(), QStringLiteral("Error here"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Error here"));
    EXPECT_EQ(box.message_text(), shown);
    EXPECT_EQ(box.text_label()->accessibleName(), shown);
}

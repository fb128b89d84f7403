// Texts from outside (task and project names, window titles, server errors)
// through every kind of label that shows them: none renders markup, none
// widens its page past the viewport, every play button stays in view.
#include "server/odoo_api.h"
#include "server/server_text.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/dashboard/dashboard_task_row.h"
#include "ui/dashboard/dashboard_view.h"
#include "ui/gallery/modern_screenshot_card.h"
#include "ui/gallery/screenshots_view.h"
#include "ui/timer/circular_button.h"
#include "ui/timer/task_item.h"
#include "ui/widgets/modern_message_box.h"

#include <QApplication>
#include <QBuffer>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

const QStringList hostile_texts{
    QStringLiteral("<img src=\"/dev/zero\">"),
    QStringLiteral("<a href=\"https://evil.example/\">click to sign in again</a>"),
    QStringLiteral("<b>bold</b> & <i>more</i>"),
    QStringLiteral("OPS-4711 ") + QStringLiteral("Long name of a ticket that goes on ").repeated(7),
    QStringLiteral("Deploy 🚀❤️ ☺︎ 👩🏽‍💻 with variation selectors ✔️"),
    QStringLiteral("مراجعة تقرير الربع الثالث للمبيعات"),
    QStringLiteral("审核第三季度销售报告并准备演示"),
};

// What a label puts on screen: its text, or the text its markup renders to.
struct Shown {
    QString text;
    bool markup = false; // an image, a link or formatting was rendered
};

Shown shown_by(const QLabel* label)
{
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich) {
        return {label->text(), false};
    }
    QTextDocument doc;
    doc.setHtml(label->text());
    bool markup = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            markup = markup || format.isAnchor() || format.isImageFormat() ||
                     format.fontWeight() > QFont::Normal || format.fontItalic();
        }
    }
    return {doc.toPlainText(), markup};
}

// Every label under `root` shows its text literally, and one shows `text`.
void expect_literal(const QWidget& root, const QString& text, const char* where)
{
    bool found = false;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        const Shown shown = shown_by(label);
        EXPECT_FALSE(shown.markup) << where << ": " << label->text().toStdString();
        QString flat = shown.text;
        flat.replace(QChar::LineSeparator, QLatin1Char('\n'));
        found = found || flat.contains(text);
    }
    EXPECT_TRUE(found) << where << " shows no " << text.toStdString();
}

// A tooltip renders `text` literally.
void expect_literal_tool_tip(const QString& tip, const QString& text)
{
    if (!Qt::mightBeRichText(tip)) {
        EXPECT_EQ(tip, text);
        return;
    }
    QTextDocument doc;
    doc.setHtml(tip);
    EXPECT_EQ(doc.toPlainText(), text);
}

QRect in(const QWidget* widget, const QWidget* ancestor)
{
    return {widget->mapTo(ancestor, QPoint(0, 0)), widget->size()};
}

// Lets posted layout requests run, so geometries are final (generous: the
// machine may be busy).
void settle()
{
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(20);
    }
}

QString jpeg_base64()
{
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return QString::fromLatin1(bytes.toBase64());
}

class HostileTextTest : public WindowFixture, public ::testing::WithParamInterface<int> {
protected:
    // The window online against a server whose tasks, projects, entries and
    // screenshots carry `text`.
    TimeTrackingMainWindow& window_with(const QString& text)
    {
        const qint64 user = uid();
        const qint64 project = server().add_project(text);
        server().add_task(text, project, {user});
        server().add_task(QStringLiteral("Plain task"), project, {user});
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto server_time = [](const QDateTime& t) {
            return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        };
        FakeEntry entry;
        entry.user_id = user;
        entry.task_id = 0; // the dashboard then names it by the description
        entry.project_id = project;
        entry.description = text;
        entry.start_time = server_time(now.addSecs(-120));
        entry.end_time = server_time(now.addSecs(-60));
        server().add_entry(entry);
        for (const QJsonValue& window :
             {QJsonValue(QJsonObject{{QStringLiteral("title"), text},
                                     {QStringLiteral("app"), QStringLiteral("browser")}}),
              QJsonValue(text)}) {
            FakeScreenshot shot;
            shot.user_id = user;
            shot.captured_at = server_time(now.addSecs(-30));
            shot.image = jpeg_base64();
            shot.metadata = QJsonObject{{QStringLiteral("active_window"), window}};
            server().add_screenshot(shot);
        }

        TimeTrackingMainWindow& w = make_window(signed_in_client());
        w.resize(1000, 750);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.load_tasks();
        QApplication::processEvents();
        return w;
    }
};

TEST_P(HostileTextTest, OutsideTextsShowLiterallyAndNeverWidenThePage)
{
    const QString text = hostile_texts.at(GetParam());
    SCOPED_TRACE(text.toStdString());
    TimeTrackingMainWindow& w = window_with(text);

    // Timer page, "All Tasks": project rows, title, cards.
    ASSERT_GE(w.project_list()->count(), 2);
    EXPECT_EQ(w.project_list()->item(1)->text(), text);
    expect_literal_tool_tip(w.project_list()->item(1)->toolTip(), text);
    EXPECT_EQ(w.project_list()->horizontalScrollBar()->maximum(), 0);
    QTest::mouseClick(w.project_list()->viewport(), Qt::LeftButton, {},
                      w.project_list()->visualItemRect(w.project_list()->item(1)).center());
    settle();
    EXPECT_EQ(w.selected_project_label()->text(), text);
    expect_literal(*w.tasks_container()->parentWidget(), text, "task cards");

    auto* scroll = qobject_cast<QScrollArea*>(w.tasks_container()->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    const QRect viewport = scroll->viewport()->rect();
    EXPECT_LE(w.tasks_container()->width(), viewport.width());
    QList<TaskItem*> cards;
    for (int i = 0; i < w.tasks_layout()->count(); ++i) {
        if (auto* card = qobject_cast<TaskItem*>(w.tasks_layout()->itemAt(i)->widget())) {
            cards.append(card);
        }
    }
    ASSERT_EQ(cards.size(), 2);
    for (TaskItem* card : cards) {
        ASSERT_TRUE(card->isVisible());
        EXPECT_TRUE(viewport.contains(in(card->play_button(), scroll->viewport())))
            << "▶ outside the viewport";
        expect_literal_tool_tip(card->toolTip(), TaskItem::display_name(card->task()));
    }
    TaskItem* hostile =
        cards.first()->task().value(QStringLiteral("name")) == text ? cards.first() : cards.last();
    const QString isolated = QChar(0x2068) + text + QChar(0x2069); // FSI … PDI
    EXPECT_EQ(hostile->accessibleName(), isolated + QStringLiteral(" — ") + isolated);

    // Header: the selected task's name and project, then the tracking look.
    w.select_task(hostile->task());
    settle();
    const QWidget* header = w.project_label()->parentWidget();
    expect_literal(*header, text, "header");
    for (const QWidget* label :
         {static_cast<QWidget*>(w.project_label()), static_cast<QWidget*>(w.task_label())}) {
        EXPECT_LE(in(label, header).right(), in(w.timer_display(), header).left());
    }
    EXPECT_LE(in(w.toggle_btn(), &w).right(), w.width());

    // Dashboard: the server names its task by the entry's description.
    w.switch_view(1);
    settle();
    auto* dashboard = qobject_cast<DashboardView*>(w.stack()->currentWidget());
    ASSERT_NE(dashboard, nullptr);
    QList<DashboardTaskRow*> rows;
    for (int i = 0; i < dashboard->top_tasks_layout->count(); ++i) {
        if (auto* row =
                qobject_cast<DashboardTaskRow*>(dashboard->top_tasks_layout->itemAt(i)->widget())) {
            rows.append(row);
        }
    }
    ASSERT_FALSE(rows.isEmpty());
    expect_literal(*dashboard, text, "dashboard");
    auto* dashboard_scroll = dashboard->findChild<QScrollArea*>();
    EXPECT_EQ(dashboard_scroll->horizontalScrollBar()->maximum(), 0);
    for (const DashboardTaskRow* row : rows) {
        EXPECT_LE(in(row, dashboard_scroll->viewport()).right(),
                  dashboard_scroll->viewport()->width());
    }

    // Gallery: the window title, from a map and from a JSON-less text.
    w.switch_view(2);
    settle();
    auto* gallery = qobject_cast<ScreenshotsView*>(w.stack()->currentWidget());
    ASSERT_NE(gallery, nullptr);
    QList<ModernScreenshotCard*> shots;
    for (int i = 0; i < gallery->screenshots_grid->count(); ++i) {
        if (auto* card = qobject_cast<ModernScreenshotCard*>(
                gallery->screenshots_grid->itemAt(i)->widget())) {
            shots.append(card);
        }
    }
    ASSERT_EQ(shots.size(), 2);
    for (const ModernScreenshotCard* card : shots) {
        EXPECT_EQ(card->title_label->accessibleName(), text);
        expect_literal(*card, ModernScreenshotCard::elide_title(text), "gallery card");
        EXPECT_LE(in(card->title_label, card).right(), card->width());
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileTextTest,
                         ::testing::Range(0, static_cast<int>(hostile_texts.size())));

// Names that could spoof or swamp the window, and what every place shows of them.
const struct {
    const char* what;
    QString raw;
    QString shown; // empty: capped, starts with "OPS-2 zzz"
} outside_names[] = {
    {"right-to-left override", QStringLiteral("Report \u202Efdp.exe"),
     QStringLiteral("Report fdp.exe")},
    {"NUL", QStringLiteral("Visible") + QChar(0) + QStringLiteral(" hidden"),
     QStringLiteral("Visible hidden")},
    // Task and project both: the answer stays under the task list's cap, and
    // the client keeps the first 1,024 characters of each.
    {"hundreds of kilobytes", QStringLiteral("OPS-2 ") + QString(300 * 1024, QLatin1Char('z')),
     QString()},
};

class OutsideNameTest : public HostileTextTest {};

TEST_P(OutsideNameTest, ControlsAndHugeNamesAreShownCleanAndShort)
{
    const auto& c = outside_names[GetParam()];
    SCOPED_TRACE(c.what);
    TimeTrackingMainWindow& w = window_with(c.raw);
    const auto expect_shown = [&c](const QString& shown, const char* where) {
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(shown, c.shown) << where;
            return;
        }
        EXPECT_LE(shown.size(), 256) << where;
        EXPECT_TRUE(shown.startsWith(QStringLiteral("OPS-2 zzz"))) << where;
        EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << where;
    };

    ASSERT_GE(w.project_list()->count(), 2);
    expect_shown(w.project_list()->item(1)->text(), "project row");
    QTest::mouseClick(w.project_list()->viewport(), Qt::LeftButton, {},
                      w.project_list()->visualItemRect(w.project_list()->item(1)).center());
    settle();
    expect_shown(w.selected_project_label()->text(), "project title");
    TaskItem* hostile = nullptr;
    for (int i = 0; i < w.tasks_layout()->count(); ++i) {
        auto* card = qobject_cast<TaskItem*>(w.tasks_layout()->itemAt(i)->widget());
        // The client keeps a name as the server layer caps it.
        if (card && card->task().value(QStringLiteral("name")) == server_text::capped(c.raw)) {
            hostile = card;
        }
    }
    ASSERT_NE(hostile, nullptr) << "the project's tasks are not listed";
    const QString name = hostile->findChild<QLabel*>(QStringLiteral("task_name"))->text();
    expect_shown(name, "card");
    const QString isolated = QChar(0x2068) + name + QChar(0x2069); // FSI … PDI
    EXPECT_EQ(hostile->accessibleName(), isolated + QStringLiteral(" — ") + isolated);

    w.select_task(hostile->task());
    settle();
    expect_shown(w.project_label()->text(), "header task");
    expect_shown(w.task_label()->text(), "header project");
    expect_shown(w.project_label()->accessibleName(), "header task's accessible name");
}

INSTANTIATE_TEST_SUITE_P(Names, OutsideNameTest,
                         ::testing::Range(0, static_cast<int>(std::size(outside_names))));

TEST(HostileMessageBoxTest, ShowsServerTextsLiterally)
{
    for (const QString& text : hostile_texts) {
        ModernMessageBox box(nullptr, text,
                             QStringLiteral("Error initializing main window: ") + text,
                             ModernMessageBox::Error);
        expect_literal(box, text, "message box");
    }
}

} // namespace

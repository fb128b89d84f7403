#include "ui/dashboard/dashboard_view.h"

#include "server/odoo_api.h"
#include "store/database/offline_database.h"
#include "ui/dashboard/dashboard_figures.h"
#include "ui/dashboard/dashboard_task_row.h"
#include "ui/theme/letter_spacing.h"
#include "ui/theme/theme.h"
#include "ui/tracking/console.h"

#include <exception>
#include <QColor>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The drop shadow shared by the two figure cards.
void add_shadow(QWidget* widget, const QColor& color = QColor(0, 0, 0, theme::shadow_alpha_medium))
{
    auto* shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 8);
    shadow->setColor(color);
    widget->setGraphicsEffect(shadow);
}

QLabel* make_caption(const QString& text, QLatin1String color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 14px; font-weight: 600;"
                                        " background: transparent; border: none; }")
                             .arg(color));
    // Style sheets know neither capitals nor letter spacing; the font does.
    QFont font = label->font();
    font.setCapitalization(QFont::AllUppercase);
    font.setLetterSpacing(QFont::AbsoluteSpacing, theme::letter_spacing_for(text, 1));
    label->setFont(font);
    return label;
}

QLabel* make_figure(const QString& text, QLatin1String color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-family: %2; font-size: 48px;"
                                        " font-weight: 800; background: transparent;"
                                        " border: none; }")
                             .arg(color, theme::font_stack));
    return label;
}

} // namespace

DashboardView::DashboardView(OdooAPI& api, OfflineDatabase& db,
                             std::function<qint64()> today_seconds, QWidget* parent)
    : QWidget(parent), api_(api), db_(db), today_seconds_(std::move(today_seconds))
{
    auto* page_layout = new QVBoxLayout(this);
    page_layout->setContentsMargins(0, 0, 0, 0);
    page_layout->addWidget(create_dashboard_view());
}

QWidget* DashboardView::create_dashboard_view()
{
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));

    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("dashboard_content"));
    content->setStyleSheet(
        QStringLiteral("QWidget#dashboard_content { background: transparent; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(30);

    auto* title = new QLabel(tr("Dashboard Overview"), content);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("QLabel { font-family: %1; font-size: 28px;"
                                        " font-weight: 700; color: %2; margin-bottom: 10px; }")
                             .arg(theme::font_stack, theme::text_primary));
    column->addWidget(title);

    auto* cards = new QHBoxLayout();
    cards->setSpacing(25);

    dash_today_card = new QFrame(content);
    dash_today_card->setObjectName(QStringLiteral("dash_today"));
    dash_today_card->setFixedHeight(160);
    dash_today_card->setStyleSheet(
        QStringLiteral("QFrame#dash_today { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                       " stop:0 %1, stop:1 %2); border-radius: 12px; }")
            .arg(theme::brand, theme::brand_light));
    QColor brand_shadow(theme::brand);
    brand_shadow.setAlpha(theme::shadow_alpha_brand);
    add_shadow(dash_today_card, brand_shadow);
    auto* today_layout = new QVBoxLayout(dash_today_card);
    today_layout->setContentsMargins(25, 25, 25, 25);
    today_layout->addWidget(
        make_caption(tr("Time Worked Today"), theme::white_85, dash_today_card));
    dash_today_val = make_figure(format_duration(0), theme::white, dash_today_card);
    dash_today_val->setObjectName(QStringLiteral("dash_today_val"));
    today_layout->addWidget(dash_today_val);
    cards->addWidget(dash_today_card, 1);

    auto* tasks_card = new QFrame(content);
    tasks_card->setObjectName(QStringLiteral("dash_tasks"));
    tasks_card->setFixedHeight(160);
    tasks_card->setStyleSheet(QStringLiteral("QFrame#dash_tasks { background: white;"
                                             " border-radius: 12px; border: 1px solid %1; }")
                                  .arg(theme::hairline));
    add_shadow(tasks_card);
    auto* tasks_layout = new QVBoxLayout(tasks_card);
    tasks_layout->setContentsMargins(25, 25, 25, 25);
    tasks_layout->addWidget(make_caption(tr("Active Tasks"), theme::text_muted, tasks_card));
    dash_tasks_count = make_figure(QStringLiteral("0"), theme::text_primary, tasks_card);
    dash_tasks_count->setObjectName(QStringLiteral("dash_tasks_count"));
    tasks_layout->addWidget(dash_tasks_count);
    cards->addWidget(tasks_card, 1);
    column->addLayout(cards);

    column->addSpacing(40);

    auto* section = new QHBoxLayout();
    section->setContentsMargins(0, 0, 0, 15);
    auto* section_title = new QLabel(tr("Top Performing Tasks"), content);
    section_title->setTextFormat(Qt::PlainText);
    section_title->setStyleSheet(
        QStringLiteral("QLabel { font-size: 20px; font-weight: 700; color: %1; }")
            .arg(theme::text_primary));
    section->addWidget(section_title);
    section->addStretch();
    column->addLayout(section);

    auto* list_card = new QFrame(content);
    list_card->setObjectName(QStringLiteral("list_card"));
    list_card->setStyleSheet(QStringLiteral("QFrame#list_card { background: white;"
                                            " border-radius: 12px; border: 1px solid %1; }")
                                 .arg(theme::hairline));
    auto* list_shadow = new QGraphicsDropShadowEffect(list_card);
    list_shadow->setBlurRadius(20);
    list_shadow->setOffset(8, 5);
    list_shadow->setColor(QColor(0, 0, 0, theme::shadow_alpha_light));
    list_card->setGraphicsEffect(list_shadow);
    top_tasks_layout = new QVBoxLayout(list_card);
    top_tasks_layout->setContentsMargins(10, 10, 10, 10);
    top_tasks_layout->setSpacing(0);
    column->addWidget(list_card);

    column->addStretch();
    scroll->setWidget(content);
    return scroll;
}

void DashboardView::load_dashboard_data()
{
    try {
        refill();
    } catch (const std::exception& e) {
        console_line(QStringLiteral("Error loading dashboard: ") + QString::fromUtf8(e.what()));
    }
}

void DashboardView::refill()
{
    const qint64 today = today_seconds_();
    dash_today_val->setText(format_duration(today));

    const QList<TaskFigure> figures = api_.is_online.load()
                                          ? figures_from_server(api_.get_today_tasks_stats())
                                          : figures_from_store(db_.get_today_tasks_stats(api_.uid));
    dash_tasks_count->setText(QString::number(figures.size()));

    clear_task_list();
    if (figures.isEmpty()) {
        show_empty_state();
        return;
    }
    const QList<TaskFigure> top = top_tasks(figures, 5);
    for (int i = 0; i < top.size(); ++i) {
        top_tasks_layout->addWidget(new DashboardTaskRow(i, top.at(i), today));
    }
}

void DashboardView::clear_task_list()
{
    while (QLayoutItem* item = top_tasks_layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void DashboardView::show_empty_state()
{
    auto* empty = new QWidget();
    empty->setObjectName(QStringLiteral("dash_empty"));
    empty->setStyleSheet(QStringLiteral("QWidget#dash_empty { background: transparent; }"));
    auto* layout = new QVBoxLayout(empty);
    layout->setContentsMargins(40, 40, 40, 40);

    auto* glyph = new QLabel(QStringLiteral("📊"), empty);
    glyph->setTextFormat(Qt::PlainText);
    glyph->setAlignment(Qt::AlignCenter);
    glyph->setStyleSheet(QStringLiteral("QLabel { font-size: 48px; margin-bottom: 10px; }"));
    layout->addWidget(glyph);

    auto* text = new QLabel(
        tr("No activity recorded today.\nStart tracking to see your stats here."), empty);

    text->setTextFormat(Qt::PlainText);
    text->setObjectName(QStringLiteral("dash_empty_text"));
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-size: 16px; }").arg(theme::text_muted));
    layout->addWidget(text);
    top_tasks_layout->addWidget(empty);
}

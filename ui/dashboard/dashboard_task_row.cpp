#include "ui/dashboard/dashboard_task_row.h"

#include "ui/theme/theme.h"
#include "ui/widgets/plain_text.h"

#include <limits>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

DashboardTaskRow::DashboardTaskRow(int rank, const TaskFigure& figure, qint64 today_seconds,
                                   QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("task_row"));
    setStyleSheet(QStringLiteral("QFrame#task_row { background: transparent; border: none;"
                                 " border-bottom: 1px solid %1; }"
                                 "QFrame#task_row:hover { background: %2; }")
                      .arg(theme::surface_grey, theme::surface_pane));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(15, 12, 15, 12);
    row->setSpacing(15);

    const bool first = rank == 0;
    rank_badge = new QLabel(QStringLiteral("#") + QString::number(rank + 1), this);
    rank_badge->setTextFormat(Qt::PlainText);
    rank_badge->setObjectName(QStringLiteral("rank_badge"));
    rank_badge->setFixedSize(28, 28);
    rank_badge->setAlignment(Qt::AlignCenter);
    rank_badge->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background-color: %2; border-radius: 14px;"
                       " font-size: 12px; font-weight: bold; }")
            .arg(first ? theme::brand : theme::text_soft,
                 first ? theme::rank_first_bg : theme::hairline));
    row->addWidget(rank_badge);

    name_label = ElidedLabel::for_outside_text(task_display_name(figure), this);
    name_label->setObjectName(QStringLiteral("task_name"));
    name_label->setStyleSheet(
        QStringLiteral("QLabel { font-weight: 600; font-size: 14px; color: %1;"
                       " background: transparent; border: none; }")
            .arg(theme::text_primary));
    row->addWidget(name_label);

    bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("task_bar"));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setAccessibleName(
        tr("Share of today for %1").arg(plain_text::isolated(name_label->text())));

    const int maximum = today_seconds > 0 && today_seconds <= std::numeric_limits<int>::max()
                            ? static_cast<int>(today_seconds)
                            : 1;
    bar->setRange(0, maximum);
    // QProgressBar ignores a value outside its range, which leaves the bar
    // empty: a task longer than the (older) day total must not read as full.
    if (figure.duration >= 0 && figure.duration <= maximum) {
        bar->setValue(static_cast<int>(figure.duration));
    }
    bar->setStyleSheet(
        QStringLiteral("QProgressBar { background-color: %1; border: none; border-radius: 4px; }"
                       "QProgressBar::chunk { border-radius: 4px; background: qlineargradient("
                       "x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3); }")
            .arg(theme::hairline, theme::brand, theme::brand_light));
    row->addWidget(bar);

    time_label = new QLabel(format_task_duration(figure.duration), this);
    time_label->setTextFormat(Qt::PlainText);
    time_label->setObjectName(QStringLiteral("task_time"));
    time_label->setFixedWidth(70);
    time_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    time_label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-weight: 700; font-size: 13px;"
                       " background: transparent; border: none; }")
            .arg(theme::text_secondary));
    row->addWidget(time_label);
}

#include "ui/widgets/modern_message_box.h"

#include "ui/theme/theme.h"
#include "ui/widgets/drag_to_move.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/translucent_window.h"

#include <algorithm>
#include <array>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVariant>
#include <QVBoxLayout>

namespace {

struct KindLook {
    QLatin1String kind;
    QLatin1String background;
    QLatin1String colour;
    const char16_t* glyph;
    const char* spoken; // what a screen reader says for the glyph (translated)
};

// The first row is the fallback for kinds outside the table.
constexpr std::array<KindLook, 4> kind_looks{{
    {theme::latin1("info"), theme::latin1("#E8FCF3"), theme::latin1("#2D5E6E"), u"\u2139\uFE0F",
     QT_TRANSLATE_NOOP("ModernMessageBox", "Information")},
    {theme::latin1("warning"), theme::latin1("#FFFAE6"), theme::latin1("#FF991F"), u"\u26A0\uFE0F",
     QT_TRANSLATE_NOOP("ModernMessageBox", "Warning")},
    {theme::latin1("error"), theme::latin1("#FFEBE6"), theme::latin1("#DE350B"), u"\u274C",
     QT_TRANSLATE_NOOP("ModernMessageBox", "Error")},
    {theme::latin1("question"), theme::latin1("#EAE6FF"), theme::latin1("#163945"), u"\u2753",
     QT_TRANSLATE_NOOP("ModernMessageBox", "Question")},
}};

const KindLook& look_for(const QString& kind)
{
    for (const KindLook& look : kind_looks) {
        if (kind == look.kind) {
            return look;
        }
    }
    return kind_looks.front();
}

ModernMessageBox::Responder& responder_slot()
{
    static ModernMessageBox::Responder responder;
    return responder;
}

const QString primary_style = QStringLiteral(
    "QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #163945, "
    "stop:1 #2D5E6E); color: white; border: none; border-radius: 6px; font-size: 14px; "
    "font-weight: 600; padding: 8px 16px; min-width: 90px; }"
    "QPushButton:hover { background: #32697A; }"
    "QPushButton:focus { border: 2px solid #5DE3A6; padding: 6px 14px; }");

const QString secondary_style =
    QStringLiteral("QPushButton { background: white; color: #42526E; border: 1px solid #dfe1e6; "
                   "border-radius: 6px; font-size: 14px; font-weight: 600; padding: 8px 16px; "
                   "min-width: 80px; }"
                   "QPushButton:hover { background: #f4f5f7; color: #172B4D; }"
                   "QPushButton:focus { border: 2px solid #2D5E6E; padding: 7px 15px; }");

} // namespace

ModernMessageBox::ModernMessageBox(QWidget* parent, const QString& title, const QString& text,
                                   const QString& kind, const QStringList& buttons)
    : QDialog(parent), kind_(look_for(kind).kind), title_(plain_text::shown(title)),
      // Outside text in a message loses its controls; a long message scrolls.
      text_(plain_text::shown(text, std::numeric_limits<int>::max(), plain_text::Lines::many))
{
    new DragToMove(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowStaysOnTopHint);
    setModal(true);
    setWindowTitle(title_);
    // The width is fixed; the height grows from 260 to fit the text.
    setFixedWidth(box_width);
    build_layout(buttons);
    fit_height();
}

void ModernMessageBox::fit_height()
{
    resize(box_width, min_height);
    layout()->activate();
    const int text_width = text_scroll_->viewport()->width();
    const int needed = text_label_->heightForWidth(text_width);

    // Everything but the text, at the width the box has.
    text_scroll_->setFixedHeight(0);
    layout()->invalidate();
    const int rest = layout()->totalHeightForWidth(box_width);

    const QScreen* screen =
        parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const int available = screen ? screen->availableGeometry().height() : 1080;
    const int text_height = std::max(0, std::min(needed, available - rest));
    text_scroll_->setFixedHeight(text_height);
    // A text taller than the screen scrolls inside the box.
    text_scroll_->setVerticalScrollBarPolicy(text_height < needed ? Qt::ScrollBarAsNeeded
                                                                  : Qt::ScrollBarAlwaysOff);
    setFixedHeight(std::max(min_height, rest + text_height));
}

void ModernMessageBox::build_layout(const QStringList& buttons)
{
    const KindLook& look = look_for(kind_);
    const QString font_stack = theme::font_stack;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("MsgCard"));
    card->setStyleSheet(QStringLiteral("#MsgCard { background: white; border-radius: 12px; "
                                       "border: 1px solid #ebecf0; }"));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 40));
    card->setGraphicsEffect(shadow);
    outer->addWidget(card);
    make_translucent_or_masked(*this, *card, 12);

    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(0, 0, 0, 0);
    card_layout->setSpacing(0);

    auto* content = new QWidget(card);
    content->setObjectName(QStringLiteral("MsgContent"));
    content->setStyleSheet(QStringLiteral("#MsgContent { background: transparent; }"));
    auto* content_layout = new QVBoxLayout(content);
    content_layout->setContentsMargins(30, 30, 30, 20);
    content_layout->setSpacing(15);

    icon_label_ = new QLabel(QString::fromUtf16(look.glyph), content);
    icon_label_->setTextFormat(Qt::PlainText);
    icon_label_->setObjectName(QStringLiteral("MsgIcon"));
    icon_label_->setFixedSize(60, 60);
    icon_label_->setAlignment(Qt::AlignCenter);
    icon_label_->setStyleSheet(QStringLiteral("#MsgIcon { background: ") % look.background %
                               QStringLiteral("; color: ") % look.colour %
                               QStringLiteral("; border-radius: 30px; font-size: 32px; }"));
    content_layout->addWidget(icon_label_, 0, Qt::AlignHCenter);

    icon_label_->setAccessibleName(tr(look.spoken));

    // Titles and texts may carry server error texts: never markup.
    auto* title_label = plain_text::label(title_, content);
    title_label->setObjectName(QStringLiteral("MsgTitle"));
    title_label->setAlignment(Qt::AlignCenter);
    title_label->setWordWrap(true);
    title_label->setStyleSheet(QStringLiteral("#MsgTitle { font-family: ") % font_stack %
                               QStringLiteral("; font-size: 20px; font-weight: 700; "
                                              "color: #172B4D; }"));
    content_layout->addWidget(title_label);

    // Rich text only for the 1.5 line height; the message itself is escaped.
    QString escaped = text_.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    text_label_ = new QLabel(QStringLiteral("<div style=\"line-height: 150%;\">") % escaped %
                             QStringLiteral("</div>"));
    text_label_->setObjectName(QStringLiteral("MsgText"));
    text_label_->setTextFormat(Qt::RichText);
    text_label_->setTextInteractionFlags(Qt::NoTextInteraction);
    text_label_->setAlignment(Qt::AlignCenter);
    text_label_->setWordWrap(true);
    text_label_->setAccessibleName(text_);
    text_label_->setStyleSheet(QStringLiteral("#MsgText { font-family: ") % font_stack %
                               QStringLiteral("; font-size: 15px; color: #5E6C84; "
                                              "background: transparent; }"));
    text_scroll_ = new QScrollArea(content);
    text_scroll_->setObjectName(QStringLiteral("MsgTextScroll"));
    text_scroll_->setFrameShape(QFrame::NoFrame);
    text_scroll_->setWidgetResizable(true);
    text_scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_scroll_->setStyleSheet(
        QStringLiteral("#MsgTextScroll { background: transparent; border: none; }"));
    text_scroll_->viewport()->setAutoFillBackground(false);
    text_scroll_->setWidget(text_label_);
    content_layout->addWidget(text_scroll_);
    content_layout->addStretch();
    card_layout->addWidget(content, 1);

    auto* bar = new QFrame(card);
    bar->setObjectName(QStringLiteral("MsgButtonBar"));
    bar->setStyleSheet(QStringLiteral(
        "#MsgButtonBar { background: #FAFBFC; border: none; border-top: 1px solid #ebecf0; "
        "border-bottom-left-radius: 12px; border-bottom-right-radius: 12px; }"));
    auto* bar_layout = new QHBoxLayout(bar);
    bar_layout->setContentsMargins(20, 15, 20, 15);
    bar_layout->setSpacing(15);
    card_layout->addWidget(bar);

    const QStringList texts = buttons.isEmpty() ? QStringList{tr("OK")} : buttons;
    for (const QString& button_text : texts) {
        add_button(button_text);
    }
    for (QPushButton* button : std::as_const(buttons_)) {
        bar_layout->addWidget(button, 1);
    }
    // Enter always means the first button, wherever the focus is.
    buttons_.front()->setDefault(true);
    buttons_.front()->setFocus();
}

void ModernMessageBox::add_button(const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setAccessibleName(text);
    const bool primary = is_primary(text);
    button->setStyleSheet(primary ? primary_style : secondary_style);
    button->setProperty("primary", primary);
    connect(button, &QPushButton::clicked, this, primary ? &QDialog::accept : &QDialog::reject);
    buttons_.append(button);
}

QString ModernMessageBox::glyph() const
{
    return icon_label_->text();
}

bool ModernMessageBox::is_primary(const QString& button_text)
{
    // The English words and the shown ones.
    static const char* const primary[] = {QT_TR_NOOP("OK"), QT_TR_NOOP("Yes"), QT_TR_NOOP("Save"),
                                          QT_TR_NOOP("Confirm"), QT_TR_NOOP("Retry")};
    return std::any_of(std::begin(primary), std::end(primary), [&button_text](const char* word) {
        return button_text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0 ||
               button_text.compare(tr(word), Qt::CaseInsensitive) == 0;
    });
}

int ModernMessageBox::warning(QWidget* parent, const QString& title, const QString& text)
{
    ModernMessageBox box(parent, title, text, Warning);
    return box.exec();
}

int ModernMessageBox::information(QWidget* parent, const QString& title, const QString& text)
{
    ModernMessageBox box(parent, title, text, Info);
    return box.exec();
}

int ModernMessageBox::critical(QWidget* parent, const QString& title, const QString& text)
{
    ModernMessageBox box(parent, title, text, Error);
    return box.exec();
}

bool ModernMessageBox::question(QWidget* parent, const QString& title, const QString& text)
{
    ModernMessageBox box(parent, title, text, Question, {tr("Yes"), tr("No")});
    return box.exec() == QDialog::Accepted;
}

void ModernMessageBox::set_test_responder(Responder responder)
{
    responder_slot() = std::move(responder);
}

void ModernMessageBox::centre_on_parent()
{
    const QWidget* parent = parentWidget() ? parentWidget()->window() : nullptr;
    if (parent == nullptr || !parent->isVisible()) {
        return;
    }
    // Qt places a box from a frameless dialog by the frame it lacks (often
    // the screen's corner); the dialog's own rectangle is what the user sees.
    QRect placed(QPoint(0, 0), frameGeometry().size());
    placed.moveCenter(parent->frameGeometry().center());
    if (const QScreen* screen = parent->screen()) {
        const QRect room = screen->availableGeometry();
        placed.moveLeft(std::clamp(placed.left(), room.left(),
                                   std::max(room.left(), room.right() + 1 - placed.width())));
        placed.moveTop(std::clamp(placed.top(), room.top(),
                                  std::max(room.top(), room.bottom() + 1 - placed.height())));
    }
    move(placed.topLeft() + (pos() - frameGeometry().topLeft()));
}

void ModernMessageBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centre_on_parent();
    if (responder_slot() && isModal()) {
        // Queued so that exec()'s own event loop is already running.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && responder_slot()) {
                responder_slot()(*this);
            }
        });
    }
}

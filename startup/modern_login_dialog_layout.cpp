// Widgets and looks of the sign-in dialog.
#include "startup/modern_login_dialog.h"
#include "startup/resource_folder.h"
#include "ui/theme/letter_spacing.h"
#include "ui/widgets/plain_text.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QLatin1String font_stack{
    "-apple-system, BlinkMacSystemFont, \"Segoe UI\", Roboto, sans-serif"};

// Fonts with letter spacing are set as QFont: style sheets have no letter-spacing.
QFont label_font(int pixel_size, QFont::Weight weight, qreal letter_spacing = 0)
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(pixel_size);
    font.setWeight(weight);
    if (letter_spacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, letter_spacing);
    }
    return font;
}

QString field_style()
{
    return QStringLiteral("QLineEdit { min-height: 60px; border: 1px solid #DFE1E6; "
                          "border-radius: 6px; padding-left: 15px; padding-right: 15px; "
                          "font-family: ") %
           font_stack %
           QStringLiteral("; font-size: 15px; color: #172B4D; background: white; "
                          "margin-top: 5px; margin-bottom: 5px; }"
                          "QLineEdit:focus { border: 2px solid #5DE3A6; }");
}

QLabel* styled_label(const QString& text, const QString& style, QWidget* parent)
{
    QLabel* label = plain_text::label(text, parent);
    label->setStyleSheet(style);
    return label;
}

} // namespace

void ModernLoginDialog::build_layout()
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // On a small or scaled screen (200 % of 1920 × 1080 leaves 960 × 540) the
    // window is smaller than its form: the form then scrolls instead of
    // being squeezed until its fields cover each other.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("LoginScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The fields take the focus first, as without the scroll area.
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);
    auto* card = new QFrame(scroll);
    card->setObjectName(QStringLiteral("LoginCard"));
    card->setStyleSheet(QStringLiteral("#LoginCard { background: white; }"));
    scroll->setWidget(card);

    auto* split = new QHBoxLayout(card);
    split->setContentsMargins(0, 0, 0, 0);
    split->setSpacing(0);
    split->addWidget(build_brand_pane());
    split->addWidget(build_form_pane(), 1);
}

QWidget* ModernLoginDialog::build_brand_pane()
{
    auto* pane = new QFrame(this);
    pane->setObjectName(QStringLiteral("BrandPane"));
    pane->setFixedWidth(450);
    pane->setStyleSheet(QStringLiteral("#BrandPane { background: #163945; }"));
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(50, 60, 50, 60);

    QLabel* logo = plain_text::label(QString(), pane);
    logo->setObjectName(QStringLiteral("BrandLogo"));
    logo->setAlignment(Qt::AlignCenter);
    const QString icon = icon_path();
    const QPixmap pixmap = icon.isEmpty() ? QPixmap() : QPixmap(icon);
    if (!pixmap.isNull()) {
        // Scaled for the screen's pixel density, so it stays sharp at 2x.
        const qreal ratio = devicePixelRatioF();
        QPixmap scaled =
            pixmap.scaled(QSize(140, 140) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        logo->setPixmap(scaled);
    } else {
        logo->setText(QStringLiteral("\u23F1"));
        logo->setStyleSheet(QStringLiteral("font-size: 110px; color: #5DE3A6;"));
    }
    layout->addWidget(logo, 0, Qt::AlignHCenter);

    const QString title_text = tr("Time Tracking");
    auto* title = styled_label(title_text, QStringLiteral("color: white; margin-top: 15px;"), pane);
    title->setFont(label_font(36, QFont::ExtraBold, theme::letter_spacing_for(title_text, -1)));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    const QString subtitle_text = tr("DESKTOP AGENT");
    auto* subtitle = styled_label(subtitle_text, QStringLiteral("color: #5DE3A6;"), pane);
    subtitle->setFont(label_font(13, QFont::DemiBold, theme::letter_spacing_for(subtitle_text, 5)));
    subtitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(subtitle);

    layout->addStretch();

    auto* tagline =
        styled_label(tr("Enterprise time tracking and productivity analysis framework"),
                     QStringLiteral("color: rgba(255, 255, 255, 0.7); padding-left: 10px; "
                                    "padding-right: 10px;"),
                     pane);
    tagline->setFont(label_font(14, QFont::Normal));
    tagline->setAlignment(Qt::AlignCenter);
    tagline->setWordWrap(true);
    layout->addWidget(tagline);
    return pane;
}

QWidget* ModernLoginDialog::build_form_pane()
{
    auto* pane = new QFrame(this);
    pane->setObjectName(QStringLiteral("FormPane"));
    pane->setStyleSheet(QStringLiteral("#FormPane { background: white; }"));
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(60, 60, 60, 60);
    layout->setSpacing(20);
    layout->addStretch();

    // arg() rather than a string builder: GCC 12 misreads the builder's copy here
    // (-Wstringop-overflow).
    const QString text_font = QStringLiteral("font-family: %1; ").arg(font_stack);
    layout->addWidget(styled_label(tr("Welcome Back"),
                                   text_font % QStringLiteral("font-size: 34px; font-weight: 700; "
                                                              "color: #172B4D;"),
                                   pane));
    layout->addWidget(styled_label(tr("Please enter your details to sign in."),
                                   text_font % QStringLiteral("font-size: 16px; color: #6B778C;"),
                                   pane));
    layout->addSpacing(30);

    username_input = new QLineEdit(pane);
    username_input->setPlaceholderText(tr("👤  Email / Username"));
    username_input->setAccessibleName(tr("Email or user name"));
    username_input->setStyleSheet(field_style());
    layout->addWidget(username_input);

    password_input = new QLineEdit(pane);
    password_input->setPlaceholderText(tr("🔒  Password"));
    password_input->setAccessibleName(tr("Password"));
    password_input->setEchoMode(QLineEdit::Password);
    password_input->setStyleSheet(field_style());
    layout->addWidget(password_input);

    auto* row = new QHBoxLayout;
    remember_checkbox = new QCheckBox(tr("Remember me"), pane);
    remember_checkbox->setCursor(Qt::PointingHandCursor);
    remember_checkbox->setStyleSheet(text_font %
                                     QStringLiteral("font-size: 15px; color: #42526E;"));
    row->addWidget(remember_checkbox);
    row->addStretch();
    settings_button = new QPushButton(tr("\u2699\uFE0F Connection Settings"), pane);
    settings_button->setFlat(true);
    settings_button->setCursor(Qt::PointingHandCursor);
    settings_button->setAutoDefault(false);
    settings_button->setAccessibleName(tr("Connection settings"));
    settings_button->setStyleSheet(
        QStringLiteral("QPushButton { ") % text_font %
        QStringLiteral("font-size: 14px; color: #6B778C; border: none; background: transparent; "
                       "text-align: right; }"
                       "QPushButton:hover { color: #172B4D; }"));
    connect(settings_button, &QPushButton::clicked, this, &ModernLoginDialog::open_settings_dialog);
    row->addWidget(settings_button);
    layout->addLayout(row);
    layout->addSpacing(20);

    login_button = new QPushButton(tr("Log In"), pane);
    login_button->setFixedHeight(60);
    login_button->setCursor(Qt::PointingHandCursor);
    login_button->setAutoDefault(false);
    login_button->setStyleSheet(
        QStringLiteral("QPushButton { background: #5DE3A6; color: #163945; border: none; "
                       "border-radius: 6px; ") %
        text_font %
        QStringLiteral("font-size: 18px; font-weight: 700; }"
                       "QPushButton:hover { background: #48D696; }"
                       "QPushButton:pressed { background: #37B97A; }"
                       "QPushButton:disabled { background: #F4F5F7; color: #A5ADBA; }"
                       "QPushButton:focus { border: 3px solid #163945; }"));
    connect(login_button, &QPushButton::clicked, this, &ModernLoginDialog::do_login);
    layout->addWidget(login_button);

    // The status line may carry the server's text: never markup.
    status_label = plain_text::label(QString(), pane);
    status_label->setAlignment(Qt::AlignCenter);
    status_label->setWordWrap(true);
    layout->addWidget(status_label);

    layout->addStretch();

    exit_button = new QPushButton(tr("Exit Application"), pane);
    exit_button->setFlat(true);
    exit_button->setCursor(Qt::PointingHandCursor);
    exit_button->setAutoDefault(false);
    exit_button->setStyleSheet(
        QStringLiteral("QPushButton { ") % text_font %
        QStringLiteral("font-size: 14px; font-weight: 500; color: #6B778C; "
                       "background: transparent; border: none; margin-bottom: 10px; }"
                       "QPushButton:hover { color: #DE350B; text-decoration: underline; }"));
    connect(exit_button, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(exit_button, 0, Qt::AlignHCenter);

    // Enter in a field signs in and does nothing else: no button is the default.
    connect(username_input, &QLineEdit::returnPressed, this, &ModernLoginDialog::do_login);
    connect(password_input, &QLineEdit::returnPressed, this, &ModernLoginDialog::do_login);
    return pane;
}

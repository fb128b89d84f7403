#include "ui/widgets/proxy_choice_row.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {

using Mode = ProxyChoice::Mode;

// The choice's words, in the language shown; ProxyChoice reads the English.
const char* const proxy_prefix = QT_TRANSLATE_NOOP("ProxyChoiceRow", "Proxy:");
const char* const system_text = QT_TRANSLATE_NOOP("ProxyChoiceRow", "system");
const char* const none_text = QT_TRANSLATE_NOOP("ProxyChoiceRow", "none");
const char* const this_one_prefix = QT_TRANSLATE_NOOP("ProxyChoiceRow", "this one:");

// A language may show its words with no-break spaces (French "Proxy :"); the
// user types ordinary ones. Each becomes one space, so lengths stay.
QString plainly_spaced(QString text)
{
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    text.replace(QChar(0x202F), QLatin1Char(' '));
    return text;
}

bool same_words(const QString& typed, const QString& shown)
{
    return plainly_spaced(typed).compare(plainly_spaced(shown), Qt::CaseInsensitive) == 0;
}

QString without_prefix(const QString& text, const QString& prefix)
{
    return plainly_spaced(text).startsWith(plainly_spaced(prefix), Qt::CaseInsensitive)
               ? text.mid(prefix.size()).trimmed()
               : text;
}

} // namespace

ProxyChoiceRow::ProxyChoiceRow(const ProxyChoice& current, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    choice_box = new QComboBox(this);
    choice_box->setEditable(true);
    choice_box->setInsertPolicy(QComboBox::NoInsert);
    choice_box->addItems({tr("%1 %2").arg(tr(proxy_prefix), tr(system_text)),
                          tr("%1 %2").arg(tr(proxy_prefix), tr(none_text))});
    choice_box->lineEdit()->setPlaceholderText(
        tr("%1 %2 URL").arg(tr(proxy_prefix), tr(this_one_prefix)));
    choice_box->setAccessibleName(tr("Proxy"));
    choice_box->setToolTip(tr("Proxy: system, none, or this one: the proxy's URL"));
    choice_box->setMinimumWidth(116);
    choice_box->setStyleSheet(QStringLiteral(
        "QComboBox { border: 1px solid #DFE1E6; border-radius: 6px; padding-left: 6px; "
        "font-size: 13px; color: #172B4D; background: white; }"));
    switch (current.mode) {
    case Mode::System:
        choice_box->setCurrentIndex(0);
        break;
    case Mode::None:
        choice_box->setCurrentIndex(1);
        break;
    case Mode::Manual:
        choice_box->setEditText(current.url);
        break;
    }
    row->addWidget(choice_box, 1);
}

ProxyChoice ProxyChoiceRow::choice() const
{
    const QString text = choice_box->currentText().trimmed();
    if (same_words(text, choice_box->itemText(0))) {
        return {Mode::System, {}};
    }
    if (same_words(text, choice_box->itemText(1))) {
        return {Mode::None, {}};
    }
    // A typed choice may use the shown words or the English ones.
    return ProxyChoice::from_text(
        without_prefix(without_prefix(text, tr(proxy_prefix)), tr(this_one_prefix)));
}

QString ProxyChoiceRow::problem() const
{
    const ProxyChoice chosen = choice();
    if (chosen.mode != Mode::Manual) {
        return {};
    }
    if (chosen.url.isEmpty()) {
        return tr("Please enter the proxy's address, or choose another proxy setting.");
    }
    if (proxy_has_password(chosen.url)) {
        // The settings file is plain text: a password does not go there.
        return tr("The proxy address holds a password, which would be stored as plain text. Enter "
                  "it without the password.");
    }
    return {};
}

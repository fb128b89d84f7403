#include "ui/widgets/proxy_choice_row.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {

using Mode = ProxyChoice::Mode;

const QString proxy_prefix = QStringLiteral("Proxy:");
const QString system_text = QStringLiteral("system");
const QString none_text = QStringLiteral("none");
const QString this_one_prefix = QStringLiteral("this one:");

} // namespace

ProxyChoiceRow::ProxyChoiceRow(const ProxyChoice& current, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    choice_box = new QComboBox(this);
    choice_box->setEditable(true);
    choice_box->setInsertPolicy(QComboBox::NoInsert);
    const QString lead = proxy_prefix + QLatin1Char(' ');
    choice_box->addItems({lead + system_text, lead + none_text});
    choice_box->lineEdit()->setPlaceholderText(lead + this_one_prefix + QStringLiteral(" URL"));
    choice_box->setAccessibleName(QStringLiteral("Proxy"));
    choice_box->setToolTip(QStringLiteral("Proxy: system, none, or this one: the proxy's URL"));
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
    return ProxyChoice::from_text(choice_box->currentText());
}

QString ProxyChoiceRow::problem() const
{
    const ProxyChoice chosen = choice();
    if (chosen.mode != Mode::Manual) {
        return {};
    }
    if (chosen.url.isEmpty()) {
        return QStringLiteral("Please enter the proxy's address, or choose another proxy setting.");
    }
    if (proxy_has_password(chosen.url)) {
        // The settings file is plain text: a password does not go there.
        return QStringLiteral("The proxy address holds a password, which would be stored as "
                              "plain text. Enter it without the password.");
    }
    return {};
}

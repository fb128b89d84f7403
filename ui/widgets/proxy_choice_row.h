#pragma once

#include "server/proxy_choice.h"

#include <QString>
#include <QWidget>

class QComboBox;

// The proxy part of the connection settings: a box that offers "Proxy:
// system" and "Proxy: none" and takes, typed in, the address of the one proxy
// to use ("Proxy: this one: URL").
class ProxyChoiceRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProxyChoiceRow)

public:
    ProxyChoiceRow(const ProxyChoice& current, QWidget* parent);

    // The choice as edited (ProxyChoice::from_text).
    ProxyChoice choice() const;
    // Why the choice cannot be stored (for a warning box), or empty.
    QString problem() const;

    QComboBox* choice_box = nullptr; // editable: an address typed in is "this one"
};

#pragma once

#include <QObject>

class QLineEdit;

// Keeps a line edit at least as wide as its placeholder text, whatever font
// and padding its style sheets give it (set again when they change), so its
// layout never cuts a longer translation of the placeholder short.
class PlaceholderRoom final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderRoom)

public:
    // Watches `edit`, which owns it.
    explicit PlaceholderRoom(QLineEdit& edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QLineEdit& edit_;
};

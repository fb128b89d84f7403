#pragma once

#include <QProcess>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

// A private Xvfb display of a chosen size, for grabbing screens other than
// the test's own; stopped (and waited for) on destruction.
class ChildDisplay final {
public:
    explicit ChildDisplay(QSize size);
    ~ChildDisplay();
    ChildDisplay(const ChildDisplay&) = delete;
    ChildDisplay& operator=(const ChildDisplay&) = delete;

    // ":N" once the server is ready; empty when it could not be started.
    QString display() const { return display_; }

private:
    QTemporaryDir dir_;
    QProcess xvfb_;
    QString display_;
};

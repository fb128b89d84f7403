#pragma once

#include <QSize>
#include <QString>

// An Xvfb display of a chosen size for one benchmark run, so that a bench can
// measure at 4K while it runs under scripts/headless (whose bus and keyring it
// keeps). The display ends with the object.
class PrivateDisplay final {
public:
    explicit PrivateDisplay(QSize size);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool ok() const { return !name_.isEmpty(); }
    QString name() const { return name_; } // ":N"

    // "WIDTHxHEIGHT" (e.g. 3840x2160); an invalid size for anything else.
    static QSize parse_size(const QString& text);

private:
    qint64 pid_ = 0;
    QString name_;
};

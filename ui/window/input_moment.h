#pragma once

#include <optional>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>

// When the user really clicked or pressed a key. While the window's thread
// waits on a server call, the desktop queues the user's clicks; handled
// later, a click on ■ or ▶ would date the stop or start by when it was
// handled. An application-wide filter reads each input event's desktop stamp
// and keeps the moment it stands for, which the click's handler takes.
class InputMoment final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InputMoment)

public:
    explicit InputMoment(QObject* parent);

    // The moment of the input event being handled now (one filtered within
    // the last few milliseconds), on the steady clock; nullopt when the call
    // comes from no input event or its stamp cannot be read. Taken once.
    std::optional<QDateTime> take();

    // How long ago an event stamped `timestamp` by the desktop happened, in
    // milliseconds; nullopt for a stamp of another clock (synthesized events,
    // a remote display) or over a minute old.
    static std::optional<qint64> age_ms(ulong timestamp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QDateTime> moment_;
    QElapsedTimer filtered_; // since moment_ was read from its event
};

#include "ui/window/input_moment.h"

#include "core/clock.h"
#include "platform/uptime_clock.h"

#include <cstdint>
#include <QCoreApplication>
#include <QInputEvent>

namespace {

// A handler runs while its event is being delivered: a moment read longer ago
// than this belongs to an earlier event.
constexpr qint64 same_event_ms = 50;
// An older stamp is taken for one of another clock.
constexpr qint64 longest_age_ms = 60'000;

} // namespace

InputMoment::InputMoment(QObject* parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

std::optional<QDateTime> InputMoment::take()
{
    std::optional<QDateTime> moment;
    if (moment_ && filtered_.isValid() && filtered_.elapsed() <= same_event_ms) {
        moment = moment_;
    }
    moment_.reset();
    return moment;
}

std::optional<qint64> InputMoment::age_ms(ulong timestamp)
{
    // Both wrap at 32 bits; their difference does not care.
    const std::uint32_t age = uptime_clock::input_clock_ms() - static_cast<std::uint32_t>(timestamp);
    if (timestamp == 0 || age > longest_age_ms) {
        return std::nullopt;
    }
    return static_cast<qint64>(age);
}

bool InputMoment::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (const std::optional<qint64> age = age_ms(static_cast<QInputEvent*>(event)->timestamp())) {
            moment_ = agent_clock::steady_now().addMSecs(-*age);
            filtered_.start();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

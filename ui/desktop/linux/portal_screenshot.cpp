#include "ui/desktop/linux/portal_screenshot.h"

#include "ui/desktop/linux/portal_answer.h"
#include "ui/desktop/linux/portal_file.h"

#include <atomic>
#include <ctime>
#include <memory>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QVariantMap>

namespace {

const QString portal_service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portal_path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString request_interface = QStringLiteral("org.freedesktop.portal.Request");

// Errors that mean this desktop offers no screenshot portal at all.
bool means_absent(const QDBusError& error)
{
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::AccessDenied:
    case QDBusError::NotSupported:
        return true;
    default:
        return false;
    }
}

// Receives the one Response of a request on the helper thread.
class ResponseWaiter final : public QObject {
    Q_OBJECT

public:
    QEventLoop loop;
    bool answered = false;
    uint code = 0;
    QVariantMap results;

public slots:
    void on_response(uint response, const QVariantMap& answer)
    {
        if (answered) {
            return;
        }
        answered = true;
        code = response;
        results = answer;
        loop.quit();
    }
};

// The portal's request object for `token`, named after our unique bus name
// (":1.42" becomes "1_42"); known before the call so that no answer is missed.
QString request_path(const QDBusConnection& bus, const QString& token)
{
    QString sender = bus.baseService();
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    return portal_path % QStringLiteral("/request/") % sender % QLatin1Char('/') % token;
}

QString next_token()
{
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("agent_shot_%1").arg(counter.fetch_add(1) + 1);
}

// The image of the portal's answer; anything but a checked screenshot file
// is a refusal, and then no file is touched.
PortalScreenshot::Result read_answer(uint response, const QVariantMap& results,
                                     std::time_t requested_at)
{
    PortalScreenshot::Result result;
    result.outcome = PortalScreenshot::Outcome::Refused;
    const PortalAnswer answer = PortalAnswer::from_response(response, results);
    if (answer.path.isEmpty()) {
        result.error = answer.error;
        return result;
    }
    PortalFile::Read read = PortalFile::take(answer.path, requested_at);
    if (read.image.isNull()) {
        result.error = read.error;
        return result;
    }
    result.image = std::move(read.image);
    result.outcome = PortalScreenshot::Outcome::Taken;
    return result;
}

PortalScreenshot::Result request_screenshot(int timeout_ms)
{
    PortalScreenshot::Result result;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        result.outcome = PortalScreenshot::Outcome::Refused;
        result.error = QStringLiteral("no D-Bus session bus");
        return result;
    }

    const QString token = next_token();
    const QString expected = request_path(bus, token);
    ResponseWaiter waiter;
    // Naming the service makes the bus deliver only the portal's own answer.
    bus.connect(portal_service, expected, request_interface, QStringLiteral("Response"), &waiter,
                SLOT(on_response(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(
        portal_service, portal_path, QStringLiteral("org.freedesktop.portal.Screenshot"),
        QStringLiteral("Screenshot"));
    call << QString() // no parent window
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("interactive"), false},
                        {QStringLiteral("modal"), false}};
    // The portal's file is written after this moment; one older is not its.
    const std::time_t requested_at = std::time(nullptr);
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeout_ms);
    QString handle = expected;
    if (reply.type() != QDBusMessage::ReplyMessage) {
        const QDBusError error(reply);
        bus.disconnect(portal_service, expected, request_interface, QStringLiteral("Response"),
                       &waiter, SLOT(on_response(uint, QVariantMap)));
        result.outcome = means_absent(error) ? PortalScreenshot::Outcome::Refused
                                             : PortalScreenshot::Outcome::Failed;
        result.error = QStringLiteral("screenshot portal: ") % error.name() % QStringLiteral(": ") %
                       error.message();
        return result;
    }
    // Portals older than the handle_token convention answer another path.
    const QDBusObjectPath answered = reply.arguments().value(0).value<QDBusObjectPath>();
    if (!answered.path().isEmpty() && answered.path() != expected) {
        handle = answered.path();
        bus.connect(portal_service, handle, request_interface, QStringLiteral("Response"), &waiter,
                    SLOT(on_response(uint, QVariantMap)));
    }

    if (!waiter.answered) {
        QTimer::singleShot(timeout_ms, &waiter.loop, &QEventLoop::quit);
        waiter.loop.exec();
    }
    for (const QString& path : {expected, handle}) {
        bus.disconnect(portal_service, path, request_interface, QStringLiteral("Response"), &waiter,
                       SLOT(on_response(uint, QVariantMap)));
    }
    if (!waiter.answered) {
        result.error = QStringLiteral("the screenshot portal did not answer in time");
        return result;
    }
    return read_answer(waiter.code, waiter.results, requested_at);
}

// How long a request may take as a whole: the call and the answer each have
// timeout_ms; the rest is reading a file.
int whole_request_ms(int timeout_ms)
{
    return 2 * timeout_ms + 5000;
}

PortalScreenshot::Result unfinished()
{
    PortalScreenshot::Result stuck;
    stuck.error = QStringLiteral("the screenshot request did not finish");
    return stuck;
}

} // namespace

PortalScreenshot::Result PortalScreenshot::take(int timeout_ms)
{
    auto result = std::make_shared<Result>();
    std::unique_ptr<QThread> thread(
        QThread::create([result, timeout_ms] { *result = request_screenshot(timeout_ms); }));
    thread->start();
    if (!thread->wait(whole_request_ms(timeout_ms))) {
        // Cannot happen short of a hung file system; never destroy a running thread.
        thread.release();
        return unfinished();
    }
    return *result;
}

void PortalScreenshot::request(QObject* context, std::function<void(Result)> done, int timeout_ms)
{
    auto result = std::make_shared<Result>();
    // The answer and the time-out race on context's thread; the first one wins.
    auto settled = std::make_shared<bool>(false);
    auto settle = [settled, done = std::move(done)](Result outcome) {
        if (!*settled) {
            *settled = true;
            done(std::move(outcome));
        }
    };
    QThread* thread =
        QThread::create([result, timeout_ms] { *result = request_screenshot(timeout_ms); });
    // Emitted on the helper thread: queued to context, and dropped with it.
    QObject::connect(thread, &QThread::finished, context,
                     [result, settle]() mutable { settle(std::move(*result)); });
    // A thread that never finishes (a hung file system) is left alone.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    QTimer::singleShot(whole_request_ms(timeout_ms), context,
                       [settle]() mutable { settle(unfinished()); });
    thread->start();
}

#include "portal_screenshot.moc"

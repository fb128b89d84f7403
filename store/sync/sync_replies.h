#pragma once

#include <optional>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <stdexcept>

class OdooAPI;
struct QueuedEntry;

// What the sync worker's passes share in reading the server's answers and
// the queued rows.
namespace sync_replies {

inline const QString start_action = QStringLiteral("start");
inline const QString stop_action = QStringLiteral("stop");

// A server id as JSON gives it (json_integer); 0 is none.
std::optional<qint64> json_id(const QJsonValue& value);
std::optional<qint64> nonzero(const std::optional<qint64>& id);
// The JSON object of a row's text column; throws naming `what` otherwise.
QJsonObject parse_object(const std::optional<QString>& text, const char* what);
// A result map whose `success` is true.
bool succeeded(const std::optional<QJsonObject>& result);
// The recorded moment of a queued event as server time, for the replay: read
// with the UTC offset of its writing, and moved onto the server's clock;
// nullopt (logged) when the row has no readable timestamp.
std::optional<QString> recorded_server_time(const QJsonObject& record, const QueuedEntry& row,
                                            const OdooAPI& api);
// A result for the log ("None" when absent).
QString render(const std::optional<QJsonObject>& result);

// A delivery the server confirmed that the store could not record: sending
// more would replay it on every pass, so the pass ends here.
class DeliveryNotRecorded final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace sync_replies

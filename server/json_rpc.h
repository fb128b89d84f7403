#pragma once

// Internal to the server client: the JSON-RPC envelopes and answer reading
// shared by the operations.

#include "server/http_session.h"
#include "server/odoo_api.h"

#include <optional>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace json_rpc {

// A parsed answer (object, or an array from an odd server), or why there is none.
struct Reply {
    bool ok = false;
    QJsonValue answer;
    QString failure;                  // transport or parse failure text when !ok
    bool transport_failed = false;    // no HTTP answer arrived (as opposed to an unreadable one)
    bool certificate_refused = false; // TLS verification refused the server's certificate
    bool too_large = false;           // the answer outgrew the call's cap
    bool outdated_tls = false;        // the server offers only an outdated TLS version
    bool proxy_refused = false;       // the proxy wants a user name and password (407)
};

// The short envelope of the time-tracking endpoints: jsonrpc and params only.
QJsonObject short_envelope(const QJsonObject& params);

// Odoo's call_kw envelope, its id the current Unix time in seconds.
QJsonObject call_kw_envelope(const QString& model, const QString& method, const QJsonArray& args,
                             const QJsonObject& kwargs);

// Path of a model query: /web/dataset/call_kw/<model>/<method>.
QString call_kw_path(const QString& model, const QString& method);

// POSTs `body` and parses the answer, of at most `max_body` bytes, as JSON.
Reply send(HttpSession& http, const QString& url, const QJsonObject& body, int timeout_s,
           qint64 max_body);

// The first `max_records` elements of `list`: a list keeps no more than the
// limit it asked for.
QJsonArray first_records(const QJsonArray& list, int max_records);

// Python-style truth of a JSON value: false, null, 0, "" and empty containers are unset.
bool is_set(const QJsonValue& value);

// One line of compact JSON for logs.
QString to_text(const QJsonValue& value);

} // namespace json_rpc

#pragma once

#include <QString>
#include <QVariantMap>

// The screenshot portal's Response taken apart, before any file is touched:
// the local path it names, or why it names none. Pure, so that hostile
// answers can be tried without a bus.
struct PortalAnswer final {
    bool declined = false; // the portal said no (response code not 0)
    QString path;          // absolute, without "." or ".." segments; empty on refusal
    QString error;         // why there is no path, for the log

    // The answer to a Screenshot request: `response` and its `results` map,
    // whose "uri" must be a file URL on this host with a plain absolute path.
    static PortalAnswer from_response(uint response, const QVariantMap& results);
};

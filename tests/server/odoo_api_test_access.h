#pragma once

#include "server/odoo_api.h"

#include <optional>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The client's envelope call, for tests of the envelope and the transport
// under it with requests that no typed operation sends (other endpoints,
// other time-outs).
class OdooApiTestAccess final {
public:
    static std::optional<QJsonValue> call_api(OdooAPI& api, const QString& endpoint,
                                              const std::optional<QJsonObject>& data = std::nullopt,
                                              int timeout = 5)
    {
        return api.call_api(endpoint, data, timeout);
    }
};

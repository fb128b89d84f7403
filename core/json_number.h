#pragma once

#include <optional>
#include <QJsonValue>

// The one reading of a whole number that the agent takes from JSON (server
// answers, queued records, stored configuration): ids of entries,
// screenshots, tasks, projects and users, counts and minutes.
//
// Accepted: a JSON number that is finite, integral and inside the 64-bit
// range, or text of decimal digits with an optional leading "-" whose value
// fits. Everything else — fractions, 1e300, booleans, null, "", " 7", "7x",
// containers — is absent, never a wrapped or undefined value.
std::optional<qint64> json_integer(const QJsonValue& value);

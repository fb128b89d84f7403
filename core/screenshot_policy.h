#pragma once

#include "core/settings_keys.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

// What the server allows the screenshots to hold: blurred or not, the
// windows never photographed, and how long each shot waits on this computer
// before it is sent. Read from the agent configuration map; the server's
// members are merged and stored here, in one place, so that the policy
// survives a restart with the server away.
class ScreenshotPolicy final {
public:
    // Why a screenshot record carries no image.
    enum class Withheld { None, Excluded, Private, User };

    // The members' names, in the configuration map and in AgentConfig alike.
    static inline const QString blur_key{settings_keys::agent_config::screenshot_blur};
    static inline const QString exclude_key{settings_keys::agent_config::screenshot_exclude};
    static inline const QString review_key{settings_keys::agent_config::screenshot_review_seconds};
    // The longest review wait the agent keeps to, whatever the server says:
    // a shot is never held back for longer than an hour.
    static constexpr qint64 max_review_seconds = 60 * 60;

    bool blur = false;
    QStringList exclude;       // matched case-insensitively; never an empty text
    qint64 review_seconds = 0; // 0: sent at once

    // The policy the configuration map holds; a missing or unreadable member
    // takes its safe default (no blur, nothing excluded, no wait).
    static ScreenshotPolicy from_config(const QJsonObject& config);

    // Copies the policy members that `data` carries into `config`, in their
    // read form, and answers the key/value pairs to store.
    static QList<QPair<QString, QVariant>> merge(QJsonObject& config, const QJsonObject& data);
    // Puts the stored members of the AgentConfig settings into `config`.
    static void read_back(QJsonObject& config, const QSettings& stored);

    // The title texts by which the common browsers mark a private window.
    static const QStringList& private_window_markers();

    // Whether a window with this title and application name is photographed:
    // Private for a browser's private window (whatever the server says),
    // Excluded when the title or the application name contains one of
    // `exclude`, None otherwise.
    Withheld withheld_for(const QString& title, const QString& app) const;

    // The `withheld` member's text: "excluded", "private" or "user"; empty for None.
    static QString withheld_name(Withheld reason);
    // The metadata of a record without an image: `meta`'s members that name
    // no window (resolution, times, activity) and `withheld`.
    static QJsonObject withheld_metadata(const QJsonObject& meta, Withheld reason);

    // What the user is told applies, e.g. "Screenshots every 5 min, blurred;
    // never of: private browser windows, KeePass; you can withhold each one
    // for 60 s".
    QString sentence(qint64 interval_minutes) const;
};

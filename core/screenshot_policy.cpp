#include "core/screenshot_policy.h"

#include "core/agent_config.h"
#include "core/json_number.h"

#include <algorithm>
#include <QCoreApplication>
#include <QJsonArray>

namespace {

// A list of texts, or one text; blank texts are left out, since an empty
// text is part of every title and would stop every screenshot.
QStringList read_texts(const QJsonValue& value)
{
    QStringList texts;
    const QJsonArray items = value.isArray() ? value.toArray() : QJsonArray{value};
    for (const QJsonValue& item : items) {
        const QString text = item.toString().trimmed();
        if (item.isString() && !text.isEmpty() && !texts.contains(text, Qt::CaseInsensitive)) {
            texts.append(text);
        }
    }
    return texts;
}

qint64 read_seconds(const QJsonValue& value)
{
    const qint64 seconds = json_integer(value).value_or(0);
    return std::clamp<qint64>(seconds, 0, ScreenshotPolicy::max_review_seconds);
}

bool contains_any(const QString& text, const QStringList& parts)
{
    return std::any_of(parts.begin(), parts.end(), [&](const QString& part) {
        return text.contains(part, Qt::CaseInsensitive);
    });
}

} // namespace

ScreenshotPolicy ScreenshotPolicy::from_config(const QJsonObject& config)
{
    ScreenshotPolicy policy;
    policy.blur = agent_config::flag(config, blur_key, false);
    policy.exclude = read_texts(config.value(exclude_key));
    policy.review_seconds = read_seconds(config.value(review_key));
    return policy;
}

QList<QPair<QString, QVariant>> ScreenshotPolicy::merge(QJsonObject& config,
                                                        const QJsonObject& data)
{
    const ScreenshotPolicy read = from_config(data);
    QList<QPair<QString, QVariant>> to_store;
    if (data.contains(blur_key)) {
        config[blur_key] = read.blur;
        to_store.append({blur_key, read.blur});
    }
    if (data.contains(exclude_key)) {
        config[exclude_key] = QJsonArray::fromStringList(read.exclude);
        to_store.append({exclude_key, read.exclude});
    }
    if (data.contains(review_key)) {
        config[review_key] = read.review_seconds;
        to_store.append({review_key, read.review_seconds});
    }
    return to_store;
}

void ScreenshotPolicy::read_back(QJsonObject& config, const QSettings& stored)
{
    if (stored.contains(blur_key)) {
        config[blur_key] = stored.value(blur_key).toBool();
    }
    if (stored.contains(exclude_key)) {
        // A list of one is read back as its one text.
        config[exclude_key] = QJsonArray::fromStringList(
            read_texts(QJsonArray::fromStringList(stored.value(exclude_key).toStringList())));
    }
    if (stored.contains(review_key)) {
        config[review_key] = read_seconds(QJsonValue(stored.value(review_key).toLongLong()));
    }
}

const QStringList& ScreenshotPolicy::private_window_markers()
{
    static const QStringList markers{
        QStringLiteral("Incognito"),        // Chrome, Chromium, Vivaldi
        QStringLiteral("InPrivate"),        // Microsoft Edge
        QStringLiteral("Private Browsing"), // Firefox, Safari, Opera
        QStringLiteral("Private Window"),   // Brave, Firefox's own window title
        QStringLiteral("Private Tab"),      // Brave's new private tab
        QStringLiteral("Tor Browser"),      // every window of it is private
    };
    return markers;
}

ScreenshotPolicy::Withheld ScreenshotPolicy::withheld_for(const QString& title,
                                                          const QString& app) const
{
    if (contains_any(title, private_window_markers())) {
        return Withheld::Private;
    }
    if (contains_any(title, exclude) || contains_any(app, exclude)) {
        return Withheld::Excluded;
    }
    return Withheld::None;
}

QString ScreenshotPolicy::withheld_name(Withheld reason)
{
    switch (reason) {
    case Withheld::Excluded:
        return QStringLiteral("excluded");
    case Withheld::Private:
        return QStringLiteral("private");
    case Withheld::User:
        return QStringLiteral("user");
    case Withheld::None:
        break;
    }
    return {};
}

QJsonObject ScreenshotPolicy::withheld_metadata(const QJsonObject& meta, Withheld reason)
{
    QJsonObject kept;
    for (const QString& key : {QStringLiteral("resolution"), QStringLiteral("timestamp"),
                               QStringLiteral("captured_at"), QStringLiteral("activity")}) {
        if (meta.contains(key)) {
            kept[key] = meta.value(key);
        }
    }
    kept[QStringLiteral("withheld")] = withheld_name(reason);
    return kept;
}

QString ScreenshotPolicy::sentence(qint64 interval_minutes) const
{
    QString text =
        (blur ? QCoreApplication::translate("ScreenshotPolicy", "Screenshots every %1 min, blurred")
              : QCoreApplication::translate("ScreenshotPolicy", "Screenshots every %1 min"))
            .arg(interval_minutes);
    // The excluded names are the server's own words.
    QString never = QCoreApplication::translate("ScreenshotPolicy", "private browser windows");
    for (const QString& item : exclude) {
        never = QCoreApplication::translate("ScreenshotPolicy", "%1, %2").arg(never, item);
    }
    text =
        QCoreApplication::translate("ScreenshotPolicy", "%1; %2")
            .arg(text, QCoreApplication::translate("ScreenshotPolicy", "never of: %1").arg(never));
    if (review_seconds > 0) {
        text = QCoreApplication::translate("ScreenshotPolicy", "%1; %2")
                   .arg(text, QCoreApplication::translate("ScreenshotPolicy",
                                                          "you can withhold each one for %1 s")
                                  .arg(review_seconds));
    }
    return text;
}

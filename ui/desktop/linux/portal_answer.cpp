#include "ui/desktop/linux/portal_answer.h"

#include <QStringList>
#include <QUrl>
#include <QVariant>

namespace {

// A path the file checks can walk one name at a time: absolute, no empty,
// "." or ".." segment, no NUL.
bool plain_absolute_path(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0))) {
        return false;
    }
    const QStringList names = path.mid(1).split(QLatin1Char('/'));
    for (const QString& name : names) {
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
            return false;
        }
    }
    return true;
}

PortalAnswer refused(const QString& error)
{
    PortalAnswer answer;
    answer.error = error;
    return answer;
}

} // namespace

PortalAnswer PortalAnswer::from_response(uint response, const QVariantMap& results)
{
    if (response != 0) {
        PortalAnswer answer =
            refused(QStringLiteral("the screenshot portal declined (response %1)").arg(response));
        answer.declined = true;
        return answer;
    }
    const QVariant uri = results.value(QStringLiteral("uri"));
    if (uri.userType() != QMetaType::QString) {
        return refused(QStringLiteral("the portal answered no file URI"));
    }
    const QUrl url(uri.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("file") || !url.host().isEmpty() ||
        url.hasQuery() || url.hasFragment()) {
        return refused(QStringLiteral("the portal answered no local file"));
    }
    const QString path = url.toLocalFile();
    if (!plain_absolute_path(path)) {
        return refused(QStringLiteral("the portal's file path is not a plain absolute path"));
    }
    PortalAnswer answer;
    answer.path = path;
    return answer;
}

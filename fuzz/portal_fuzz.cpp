// The screenshot portal's Response as any bus client may send it: the
// response code and the results map taken apart into a path, then the walk
// to that path. One input: a response byte, a byte choosing how "uri" is
// typed (absent, string, bytes, number), then its text.
#include "ui/desktop/linux/portal_answer.h"
#include "ui/desktop/linux/portal_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <QStringList>
#include <QVariant>

namespace {

// What from_response() promises of every path it gives.
bool plain(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0))) {
        return false;
    }
    for (const QString& name : path.mid(1).split(QLatin1Char('/'))) {
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    const uint response = data[0] % 4;
    const QByteArray text(reinterpret_cast<const char*>(data + 2), int(size - 2));
    QVariantMap results;
    switch (data[1] % 4) {
    case 0:
        break;
    case 1:
        results.insert(QStringLiteral("uri"), QString::fromUtf8(text));
        break;
    case 2:
        results.insert(QStringLiteral("uri"), text);
        break;
    default:
        results.insert(QStringLiteral("uri"), text.toLongLong());
        break;
    }
    const PortalAnswer answer = PortalAnswer::from_response(response, results);
    if (answer.path.isEmpty() == answer.error.isEmpty() || (response != 0) != answer.declined ||
        (!answer.path.isEmpty() && !plain(answer.path))) {
        std::abort();
    }
    if (!answer.path.isEmpty()) {
        // A request from the far future: every file is too old, so the walk
        // and the checks run but nothing is ever read or removed.
        const PortalFile::Read read =
            PortalFile::take(answer.path, std::numeric_limits<std::time_t>::max());
        if (!read.image.isNull()) {
            std::abort();
        }
    }
    return 0;
}

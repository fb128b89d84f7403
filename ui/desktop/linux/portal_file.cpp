#include "ui/desktop/linux/portal_file.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QStringList>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes a descriptor at the end of its scope.
class Fd final {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

PortalFile::Read refused(const QString& error)
{
    PortalFile::Read read;
    read.error = error;
    return read;
}

// The whole of the open file `fd` of `size` bytes.
bool read_all(int fd, qint64 size, QByteArray* bytes)
{
    bytes->resize(static_cast<int>(size));
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, bytes->data() + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

PortalFile::Read PortalFile::take(const QString& path, std::time_t requested_at)
{
    QStringList names = path.mid(1).split(QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/')) || names.isEmpty()) {
        return refused(QStringLiteral("the portal's file path is not absolute"));
    }
    const QByteArray file_name = names.takeLast().toLocal8Bit();

    // Folder by folder from the root, never following a link, so that what
    // is checked below is the file the path names and nothing it points to.
    auto folder = std::make_unique<Fd>(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const QString& name : names) {
        if (folder->get() < 0) {
            break;
        }
        folder = std::make_unique<Fd>(::openat(folder->get(), name.toLocal8Bit().constData(),
                                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    if (folder->get() < 0) {
        return refused(QStringLiteral("the portal's file lies behind a link or a missing folder"));
    }
    // Looked at before it is opened: opening a device or a FIFO can have
    // effects of its own.
    struct stat seen {};
    if (::fstatat(folder->get(), file_name.constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(seen.st_mode)) {
        return refused(QStringLiteral("the portal's file is missing or not a plain file"));
    }
    // Non-blocking: a FIFO put in the file's place meanwhile must not hang
    // the request.
    const Fd file(::openat(folder->get(), file_name.constData(),
                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
        return refused(QStringLiteral("the portal's file is missing or a link"));
    }
    if (!S_ISREG(info.st_mode) || info.st_ino != seen.st_ino || info.st_nlink != 1) {
        return refused(QStringLiteral("the portal's file is not a plain file"));
    }
    if (info.st_uid != ::geteuid()) {
        return refused(QStringLiteral("the portal's file belongs to another user"));
    }
    // A second of grace: the file system stamps with a coarser clock.
    if (info.st_mtime + 1 < requested_at) {
        return refused(QStringLiteral("the portal's file is older than the request"));
    }
    if (info.st_size <= 0 || info.st_size > max_bytes) {
        return refused(QStringLiteral("the portal's file is empty or too large"));
    }

    QByteArray bytes;
    if (!read_all(file.get(), info.st_size, &bytes)) {
        return refused(QStringLiteral("the portal's file could not be read"));
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    reader.setAllocationLimit(max_side * max_side * 4 / (1024 * 1024));
#endif
    // Qt 5 decodes whatever size a header claims: the size is checked first.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        return refused(QStringLiteral("the portal's file is no image: ") % reader.errorString());
    }
    if (size.width() > max_side || size.height() > max_side) {
        return refused(QStringLiteral("the portal's image is too large (%1 x %2)")
                           .arg(size.width())
                           .arg(size.height()));
    }
    Read read;
    read.image = reader.read();
    if (read.image.isNull()) {
        return refused(QStringLiteral("the portal's file is no image: ") % reader.errorString());
    }
    // The screenshot must not stay behind in the user's folders; removed only
    // when the name still leads to the file that was read.
    struct stat now {};
    if (::fstatat(folder->get(), file_name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        now.st_dev == info.st_dev && now.st_ino == info.st_ino) {
        ::unlinkat(folder->get(), file_name.constData(), 0);
    }
    return read;
}

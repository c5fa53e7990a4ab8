#include "platform/PlainFile.h"

#include "platform/HeapMemory.h"
#include "platform/SafeSave.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace plainfile {

QString kindOf(unsigned mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG: return QStringLiteral("a plain file");
    case S_IFDIR: return QStringLiteral("a folder");
    case S_IFIFO: return QStringLiteral("a FIFO");
    case S_IFCHR:
    case S_IFBLK: return QStringLiteral("a device");
    case S_IFSOCK: return QStringLiteral("a socket");
    default: return QStringLiteral("not a file");
    }
}

namespace {

QString notPlain(unsigned mode)
{
    return QStringLiteral("It is %1, not a plain file.").arg(kindOf(mode));
}

} // namespace

Opened open(const QString& path, int flags)
{
    Opened out;
    if (path.isEmpty()) {
        out.status = Status::Missing;
        out.reason = QStringLiteral("No file name was given.");
        return out;
    }
    const QByteArray native = QFile::encodeName(path);
    // The type first, so that a FIFO is never opened at all; the open below checks again, for
    // a path that changes in between.
    struct stat st {};
    if (::stat(native.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            out.status = Status::NotPlain;
            out.reason = notPlain(st.st_mode);
            return out;
        }
    } else if (errno != ENOENT || !(flags & O_CREAT)) {
        out.status = errno == ENOENT ? Status::Missing : Status::Failed;
        out.reason = safesave::systemError();
        return out;
    }
    // O_NONBLOCK: an open of a FIFO returns at once instead of waiting for its other end.
    const int fd = ::open(native.constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        out.status = errno == ENOENT ? Status::Missing : Status::Failed;
        out.reason = safesave::systemError();
        return out;
    }
    if (::fstat(fd, &st) != 0) {
        out.reason = safesave::systemError();
        ::close(fd);
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.status = Status::NotPlain;
        out.reason = notPlain(st.st_mode);
        ::close(fd);
        return out;
    }
    // A plain file: reads and writes block as usual from now on.
    const int fileFlags = ::fcntl(fd, F_GETFL);
    if (fileFlags < 0 || ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK) != 0) {
        out.reason = safesave::systemError();
        ::close(fd);
        return out;
    }
    out.fd = fd;
    out.status = Status::Ok;
    return out;
}

ReadResult read(const QString& path, qint64 maxBytes)
{
    ReadResult out;
    const Opened opened = open(path, O_RDONLY);
    if (opened.fd < 0) {
        out.status = opened.status;
        out.reason = opened.reason;
        return out;
    }
    const int fd = opened.fd;
    const qint64 limit = maxBytes < 0 ? std::numeric_limits<qint64>::max() - 1 : maxBytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > limit) {
        ::close(fd);
        out.status = Status::TooLarge;
        out.reason = QStringLiteral("It is larger than %1 MB.").arg(maxBytes >> 20);
        return out;
    }
    // Sized to what the file holds now, grown a piece at a time when it grows meanwhile.
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(std::min<qint64>(st.st_size, limit) + 1));
    heapmemory::preferHugePages(bytes.data(), bytes.size());  // a big chart: 2 MB pages
    qint64 have = 0;
    while (have <= limit) {
        if (have == bytes.size())
            bytes.resize(static_cast<qsizetype>(std::min<qint64>(have + (1 << 16), limit + 1)));
        const ssize_t n = ::read(fd, bytes.data() + have, static_cast<size_t>(bytes.size() - have));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            out.reason = safesave::systemError();
            ::close(fd);
            return out;
        }
        if (n == 0)
            break;
        have += n;
    }
    ::close(fd);
    if (have > limit) {
        out.status = Status::TooLarge;
        out.reason = QStringLiteral("It is larger than %1 MB.").arg(maxBytes >> 20);
        return out;
    }
    bytes.truncate(static_cast<qsizetype>(have));
    out.bytes = std::move(bytes);
    out.status = Status::Ok;
    return out;
}

} // namespace plainfile

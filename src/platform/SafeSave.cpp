#include "platform/SafeSave.h"

#include "platform/FileNames.h"
#include "platform/PlainFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace safesave {

namespace {

std::atomic<qint64> g_writeLimit{-1};

QByteArray native(const QString& path) { return filenames::toNative(path); }

// How many of `wanted` bytes the test limit lets through; 0 with errno = ENOSPC when none.
qint64 allowed(qint64 wanted)
{
    qint64 limit = g_writeLimit.load();
    if (limit < 0)
        return wanted;
    const qint64 n = std::min(limit, wanted);
    g_writeLimit.store(limit - n);
    if (n == 0)
        errno = ENOSPC;
    return n;
}

// Why a file cannot be made in `folder`, which is not there: the nearest part of its path that
// exists is something other than a folder (a file of that name), or the folder is missing.
QString noFolder(const QString& folder)
{
    if (const std::optional<plainfile::NotAFolder> part = plainfile::partNotAFolder(folder))
        return QStringLiteral("%1 is %2, not a folder.").arg(QDir::toNativeSeparators(part->path), part->kind);
    return QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder));
}

std::atomic<int> g_chmodError{0};

int changeMode(int fd, mode_t mode)
{
    if (const int error = g_chmodError.load()) {
        errno = error;
        return -1;
    }
    return ::fchmod(fd, mode);
}

mode_t defaultMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 chunk = allowed(size);
        if (chunk == 0)
            return false;
        const ssize_t n = ::write(fd, data, static_cast<size_t>(chunk));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

SaveFile::SaveFile(const QString& targetPath)
    : m_target(targetPath)
{
}

SaveFile::~SaveFile() { cancel(); }

bool SaveFile::fail(const QString& reason)
{
    m_error = reason;
    cancel();
    return false;
}

bool SaveFile::open()
{
    cancel();
    m_error.clear();
    m_written = 0;
    if (m_target.isEmpty())
        return fail(QStringLiteral("No file name was given."));
    // The file a save replaces: the target, or the file it leads to when it is a symbolic link,
    // so that the link stays a link.
    m_destination = plainfile::linkDestination(m_target);
    if (m_destination.isEmpty())
        return fail(systemError());
    const QFileInfo info(m_destination);
    if (info.isDir())
        return fail(QStringLiteral("It is a folder."));
    if (!info.dir().exists())
        return fail(noFolder(info.absolutePath()));
    // A FIFO or a device is never replaced by a plain file, and nothing is made among the
    // system's devices or on the kernel's file systems: refused before anything is created.
    if (const QString why = plainfile::writeTargetReason(m_destination); !why.isEmpty())
        return fail(why);
    // A file the user cannot write is not replaced behind its back, even in a folder that
    // would let the rename through: it is read-only, as an editor says.
    struct stat old {};
    const bool exists = ::stat(native(m_destination).constData(), &old) == 0;
    if (exists && S_ISREG(old.st_mode)
        && ((old.st_mode & 0222) == 0 || ::access(native(m_destination).constData(), W_OK) != 0))
        return fail(QStringLiteral("The file is read-only."));
    QByteArray pattern = native(info.absolutePath() + QLatin1String("/.")
                                + info.fileName() + QLatin1String(".XXXXXX"));
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return fail(systemError());
    m_fd = fd;
    m_tempPath = filenames::fromNative(pattern);
    // The new file gets the old one's permissions, or the usual ones for a new file; a save
    // that cannot give them fails rather than leave the file open to others or closed to the
    // user.
    const mode_t mode = exists ? (old.st_mode & 07777) : defaultMode();
    if (changeMode(m_fd, mode) != 0)
        return fail(QStringLiteral("The file's permissions cannot be set: ") + systemError());
    return true;
}

bool SaveFile::write(const QByteArray& bytes)
{
    if (m_fd < 0)
        return false;
    if (!writeAll(m_fd, bytes.constData(), bytes.size()))
        return fail(systemError());
    m_written += bytes.size();
    return true;
}

bool SaveFile::commit(qint64 expectedSize)
{
    if (m_fd < 0) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("The file was not open for writing.");
        return false;
    }
    if (::fsync(m_fd) != 0)
        return fail(systemError());
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return fail(systemError());
    if (st.st_size != m_written)
        return fail(QStringLiteral("Only %1 of %2 bytes were stored.").arg(st.st_size).arg(m_written));
    if (expectedSize >= 0 && m_written != expectedSize)
        return fail(QStringLiteral("%1 of %2 bytes were written.").arg(m_written).arg(expectedSize));
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        m_fd = -1;
        const QString reason = systemError();
        ::unlink(native(m_tempPath).constData());
        m_tempPath.clear();
        m_error = reason;
        return false;
    }
    if (::rename(native(m_tempPath).constData(), native(m_destination).constData()) != 0) {
        const QString reason = systemError();
        ::unlink(native(m_tempPath).constData());
        m_tempPath.clear();
        m_error = reason;
        return false;
    }
    m_tempPath.clear();
    return true;
}

void SaveFile::cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.isEmpty()) {
        ::unlink(native(m_tempPath).constData());
        m_tempPath.clear();
    }
}

QString writeFile(const QString& targetPath, const QByteArray& bytes)
{
    SaveFile file(targetPath);
    if (!file.open() || !file.write(bytes) || !file.commit(bytes.size()))
        return file.errorString();
    return {};
}

namespace testing {
void setWriteLimit(qint64 bytes) { g_writeLimit.store(bytes); }
void setChmodError(int error) { g_chmodError.store(error); }
} // namespace testing

} // namespace safesave

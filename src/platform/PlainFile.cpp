#include "platform/PlainFile.h"

#include "platform/FileNames.h"
#include "platform/SafeSave.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <sys/statfs.h>
#endif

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

std::optional<NotAFolder> partNotAFolder(const QString& folder)
{
    for (QString probe = folder;;) {
        struct stat st {};
        if (::stat(filenames::toNative(probe).constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                return std::nullopt;
            return NotAFolder{probe, kindOf(st.st_mode)};
        }
        const QString parent = QFileInfo(probe).absolutePath();
        if (parent == probe)
            return std::nullopt;
        probe = parent;
    }
}

namespace {

QString notPlain(unsigned mode)
{
    return QStringLiteral("It is %1, not a plain file.").arg(kindOf(mode));
}

QString tooLarge(qint64 maxBytes) { return QStringLiteral("It is larger than %1 MB.").arg(maxBytes >> 20); }

#ifdef __linux__
// The kernel's own file systems, by the type statfs() gives: their files are the running
// system's state and settings (writing /proc/<pid>/comm renames a process, /proc/sys sets the
// kernel, /proc/kmsg blocks its reader), never a document.
const char* kernelFileSystem(const struct statfs& fs)
{
    static const struct
    {
        unsigned long type;
        const char* name;
    } kKernel[] = {
        {0x9fa0, "proc"},          {0x62656572, "sysfs"},     {0x27e0eb, "cgroup"},
        {0x63677270, "cgroup2"},   {0x64626720, "debugfs"},   {0x74726163, "tracefs"},
        {0x73636673, "securityfs"}, {0x62656570, "configfs"}, {0x6165676c, "pstore"},
        {0xde5e81e4, "efivarfs"},  {0xcafe4a11, "bpf"},       {0x1cd1, "devpts"},
        {0x42494e4d, "binfmt_misc"}, {0xf97cff8c, "selinuxfs"}, {0x43415d53, "smackfs"},
        {0x65735543, "fusectl"},   {0x19800202, "mqueue"},    {0x6e736673, "nsfs"},
    };
    for (const auto& kernel : kKernel)
        if (static_cast<unsigned long>(fs.f_type) == kernel.type)
            return kernel.name;
    return nullptr;
}

QString onKernelFileSystem(const char* name)
{
    return QStringLiteral("It lies on the kernel's %1 file system, whose files are the running "
                          "system's state and settings, not documents.")
        .arg(QLatin1String(name));
}

// The file system mounted on /dev, wherever it is seen: devtmpfs tells statfs() that it is a
// tmpfs, as /tmp may be, so its type does not tell it apart. A /dev that is only a folder of the
// root file system has no file system of its own (the path rule below still holds for it).
bool isDevicesFileSystem(dev_t device)
{
    struct stat dev {}, root {};
    return ::stat("/dev", &dev) == 0 && ::stat("/", &root) == 0 && dev.st_dev != root.st_dev
           && device == dev.st_dev;
}

// Whether `existing`, a part of a path that exists, with `st` from stat(), lies among the
// system's devices: /dev or below it after symbolic links, or on the file system of /dev.
bool amongDevices(const QByteArray& existing, const struct stat& st)
{
    if (char* real = ::realpath(existing.constData(), nullptr)) {
        const QByteArray canonical(real);
        std::free(real);
        if (canonical == "/dev" || canonical.startsWith("/dev/"))
            return true;
    }
    return isDevicesFileSystem(st.st_dev);
}

// What `check` says of the path, or of the nearest folder above it that exists: `check` gives
// nothing (leaving errno as its system call left it) where the part it was given does not
// exist. Nothing is said where a part cannot be looked at for another reason.
template <class Check>
QString atNearestExisting(const QString& path, Check check)
{
    for (QString probe = QFileInfo(path).absoluteFilePath();;) {
        if (const std::optional<QString> said = check(filenames::toNative(probe)))
            return *said;
        const int error = errno;
        const QString parent = QFileInfo(probe).absolutePath();
        if ((error != ENOENT && error != ENOTDIR) || parent == probe)
            return {};
        probe = parent;
    }
}

QString amongDevicesReason()
{
    return QStringLiteral("It lies in /dev, the system's device folder, whose files are the "
                          "computer's devices, not documents.");
}
#endif

} // namespace

QString systemFileReason(const QString& path)
{
#ifdef __linux__
    // The nearest part of the path that exists: a new file would be made in that folder.
    // statfs() follows symbolic links.
    return atNearestExisting(path, [](const QByteArray& native) -> std::optional<QString> {
        struct statfs fs {};
        if (::statfs(native.constData(), &fs) != 0)
            return std::nullopt;
        const char* kernel = kernelFileSystem(fs);
        return kernel ? onKernelFileSystem(kernel) : QString();
    });
#else
    Q_UNUSED(path);
    return {};
#endif
}

QString linkDestination(const QString& path)
{
    QString current = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QByteArray native = filenames::toNative(current);
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        QByteArray target(static_cast<qsizetype>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(native.constData(), target.data(), static_cast<size_t>(target.size()));
        if (n < 0 || n >= target.size()) {
            if (n >= 0)
                errno = ENAMETOOLONG;
            return {};
        }
        target.truncate(n);
        const QString next = filenames::fromNative(target);
        current = QDir::isAbsolutePath(next)
                      ? next
                      : QFileInfo(current).absolutePath() + QLatin1Char('/') + next;
    }
    errno = ELOOP;
    return {};
}

QString writeTargetReason(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("No file name was given.");
    const QString target = linkDestination(path);
    if (target.isEmpty())
        return safesave::systemError();
    struct stat st {};
    if (::stat(filenames::toNative(target).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return notPlain(st.st_mode);
    if (const QString why = systemFileReason(target); !why.isEmpty())
        return why;
#ifdef __linux__
    // The file, or the nearest folder above it that exists: where a new file would be made.
    return atNearestExisting(target, [](const QByteArray& native) -> std::optional<QString> {
        struct stat at {};
        if (::stat(native.constData(), &at) != 0)
            return std::nullopt;
        return amongDevices(native, at) ? amongDevicesReason() : QString();
    });
#else
    return {};
#endif
}

Opened open(const QString& path, int flags)
{
    Opened out;
    if (path.isEmpty()) {
        out.status = Status::Missing;
        out.reason = QStringLiteral("No file name was given.");
        return out;
    }
    const QByteArray native = filenames::toNative(path);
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
    // The file, or the folder a new one would be made in, on a kernel file system: not opened
    // at all (opening some of them acts). Nothing is written among the system's devices either.
    const bool writing = (flags & O_ACCMODE) != O_RDONLY;
    if (const QString why = writing ? writeTargetReason(path) : systemFileReason(path); !why.isEmpty()) {
        out.status = Status::NotPlain;
        out.reason = why;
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
#ifdef __linux__
    // What was opened, wherever a link or a change in between led.
    struct statfs fs {};
    if (::fstatfs(fd, &fs) == 0) {
        if (const char* kernel = kernelFileSystem(fs)) {
            out.status = Status::NotPlain;
            out.reason = onKernelFileSystem(kernel);
            ::close(fd);
            return out;
        }
    }
    if (writing && isDevicesFileSystem(st.st_dev)) {
        out.status = Status::NotPlain;
        out.reason = amongDevicesReason();
        ::close(fd);
        return out;
    }
#endif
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

Stream::Stream(const QString& path, qint64 maxBytes)
    : m_limit(maxBytes < 0 ? std::numeric_limits<qint64>::max() - 1 : maxBytes), m_maxBytes(maxBytes)
{
    const Opened opened = open(path, O_RDONLY);
    m_status = opened.status;
    m_reason = opened.reason;
    m_fd = opened.fd;
    if (m_fd < 0)
        return;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        m_status = Status::Failed;
        m_reason = safesave::systemError();
        return;
    }
    m_size = st.st_size;
    if (m_size > m_limit) {
        m_status = Status::TooLarge;
        m_reason = tooLarge(m_maxBytes);
    }
}

Stream::~Stream()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 Stream::appendTo(QByteArray& buffer, qint64 count)
{
    if (!ok())
        return -1;
    // One byte past the bound at the most: enough to know the file is larger.
    count = std::min(count, m_limit + 1 - m_have);
    if (count <= 0)
        return 0;
    const qsizetype at = buffer.size();
    buffer.resize(at + static_cast<qsizetype>(count));
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer.data() + at, static_cast<size_t>(count));
        if (n < 0 && errno == EINTR)
            continue;
        buffer.truncate(at + std::max<qsizetype>(n, 0));
        if (n < 0) {
            m_status = Status::Failed;
            m_reason = safesave::systemError();
            return -1;
        }
        m_have += n;
        if (m_have > m_limit) {
            m_status = Status::TooLarge;
            m_reason = tooLarge(m_maxBytes);
            return -1;
        }
        return n;
    }
}

ReadResult read(const QString& path, qint64 maxBytes)
{
    ReadResult out;
    Stream file(path, maxBytes);
    // Sized to what the file holds now (within the bound, or the stream refused it), grown a
    // piece at a time when it grows meanwhile.
    QByteArray bytes;
    if (file.ok())
        bytes.reserve(static_cast<qsizetype>(file.size() + 1));
    for (qint64 n = 1; n > 0;)
        n = file.appendTo(bytes, std::max<qint64>(bytes.capacity() - bytes.size(), 1 << 16));
    out.status = file.status();
    out.reason = file.reason();
    if (file.ok())
        out.bytes = std::move(bytes);
    return out;
}

} // namespace plainfile

#pragma once
// Opening a file that must be a plain file, whatever its path names. A path may name a FIFO (an
// open() for reading or writing waits for the other end for ever), a device (/dev/zero never
// ends) or a socket, directly or through a symbolic link, or a file of the kernel's own file
// systems (/proc, /sys: /proc/kmsg blocks its reader, /proc/<pid>/comm renames a process when
// written). Every reader and appender of ours opens through here: the open never blocks,
// anything but a plain file on an ordinary file system is refused with the reason, and a read
// takes at most its bound plus one byte, so a file that grows while it is read is still told
// apart from one within the bound.
#include <QByteArray>
#include <QString>

#include <optional>

namespace plainfile {

// NotPlain: not a plain file, or a file of the kernel's file systems.
enum class Status { Ok, Missing, NotPlain, TooLarge, Failed };

struct Opened
{
    int fd = -1;           // open, blocking again, close-on-exec; -1 on failure
    Status status = Status::Failed;
    QString reason;        // why not, as a sentence ("It is a FIFO, not a plain file.")
};

// Opens `path` for reading (`flags` O_RDONLY) or appending (O_WRONLY | O_APPEND, with O_CREAT
// to create a missing file). A file opened for writing must pass writeTargetReason() too. The
// caller closes the descriptor.
Opened open(const QString& path, int flags);

struct ReadResult
{
    Status status = Status::Failed;
    QByteArray bytes;      // the whole file when ok()
    QString reason;        // why not ("It is larger than 8 MB.")
    bool ok() const { return status == Status::Ok; }
};

// The whole plain file at `path`, when it holds at most `maxBytes` bytes (negative: no bound).
// The buffer grows with what arrives, never past the bound plus one byte.
ReadResult read(const QString& path, qint64 maxBytes);

// A plain file read piece by piece, for a reader that decodes as it goes and never holds the
// whole file: opened as open() does, and never more than the bound (plus one byte, to tell a
// file that grows past it) read in all.
class Stream
{
public:
    Stream(const QString& path, qint64 maxBytes);
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Ok while the file can be read; otherwise why not, as read() gives it (TooLarge as soon as
    // the file is found larger than the bound).
    Status status() const { return m_status; }
    const QString& reason() const { return m_reason; }
    bool ok() const { return m_status == Status::Ok; }
    // The file's size when it was opened.
    qint64 size() const { return m_size; }

    // Appends what comes next, at most `count` bytes, to `buffer`: how many were appended, 0 at
    // the end of the file, -1 when the read failed or the file grew past the bound (status()
    // and reason() say which).
    qint64 appendTo(QByteArray& buffer, qint64 count);

private:
    int m_fd = -1;
    qint64 m_limit = 0;
    qint64 m_maxBytes = 0;
    qint64 m_have = 0;
    qint64 m_size = 0;
    Status m_status = Status::Failed;
    QString m_reason;
};

// What a file of this st_mode is, for a reason: "a FIFO", "a device", "a folder", ...
QString kindOf(unsigned mode);

// The nearest part of `folder` that exists (the folder itself or one above it) when it is
// something other than a folder, which no file can be made in: its path and what it is
// (kindOf). Nothing when that part is a folder or no part exists.
struct NotAFolder
{
    QString path;
    QString kind;
};
std::optional<NotAFolder> partNotAFolder(const QString& folder);

// Why `path` is no place for a file of ours, as a sentence, when it lies on one of the kernel's
// file systems (proc, sysfs, ...); "" otherwise. A path that does not exist is judged by the
// nearest folder above it that does, after symbolic links.
QString systemFileReason(const QString& path);

// The file a write to `path` reaches: `path` itself or, when it is a symbolic link, the file the
// link leads to through any chain of links (a dangling link leads to the file a write would
// create). Empty with errno set when a link cannot be read or the links go round in a loop.
QString linkDestination(const QString& path);

// Why nothing of ours may be written at `path`, as a sentence; "" when a file may be written or
// made there. Refused: a path that names, after symbolic links, anything but a plain file (a
// FIFO, a device: "It is a device, not a plain file."), and a file, or the folder a new one would
// be made in, on the kernel's file systems (systemFileReason) or among the system's devices in
// /dev. Replacing /dev/null with a plain file, or leaving a file in /dev, breaks the running
// system: every writer of ours (a save, an append) asks here before it creates or opens anything.
QString writeTargetReason(const QString& path);

} // namespace plainfile

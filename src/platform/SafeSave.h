#pragma once
// Writing a file so that nothing is lost when the disk fills up or a write fails: the bytes go
// to a temporary file in the target's folder, every write is checked, the data is flushed to
// the disk (fsync) and the stored size compared with the bytes written; only then is the
// temporary file renamed over the target. On any failure the target keeps every byte it had,
// the temporary file is removed and errorString() says why.
//
// A target that exists and that the user cannot write (no write permission, or none at all
// for anyone) is refused as read-only and left as it was, even where the folder would allow
// the replacement.
//
// A target that is a symbolic link is saved through: the file the link leads to is replaced
// (its temporary file beside it) and the link stays as it was.
//
// A target that is not a plain file (a FIFO, a device such as /dev/null), or that lies among the
// system's devices or on the kernel's file systems (plainfile::writeTargetReason), is refused
// with the reason before anything is created, and stays as it was.
//
// Used by every writer of ours that replaces a whole file (chart files, downloads).
#include <QByteArray>
#include <QString>

namespace safesave {

class SaveFile
{
public:
    explicit SaveFile(const QString& targetPath);
    ~SaveFile();  // an uncommitted temporary file is removed
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Creates the temporary file beside the target. False with errorString() set.
    bool open();
    // Appends bytes to the temporary file; false (and the save is failed) when not all of
    // them could be written.
    bool write(const QByteArray& bytes);
    // Flushes to disk, checks that the stored size equals the bytes written (and
    // `expectedSize` when it is not negative), then renames over the target.
    bool commit(qint64 expectedSize = -1);
    // Drops the temporary file; the target is untouched.
    void cancel();

    qint64 written() const { return m_written; }
    QString targetPath() const { return m_target; }
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& reason);

    QString m_target;
    QString m_destination;  // m_target, or the file it leads to when it is a symbolic link
    QString m_tempPath;
    int m_fd = -1;
    qint64 m_written = 0;
    QString m_error;
};

// The whole file in one go. Returns an error text, empty on success.
QString writeFile(const QString& targetPath, const QByteArray& bytes);

// Writes all bytes to an open file descriptor, retrying short writes; false with errno set
// when the disk refuses some of them. Every write of ours goes through here, so the test hook
// below reaches all of them.
bool writeAll(int fd, const char* data, qint64 size);

// The text for the current errno ("No space left on device").
QString systemError();

namespace testing {
// Makes writeAll behave like a full disk: after `bytes` more bytes in total it writes no more
// and fails with ENOSPC (a write that crosses the limit is cut short first). Negative: no limit.
void setWriteLimit(qint64 bytes);
// Makes every change of a new file's permissions fail with this errno (0: none fails).
void setChmodError(int error);
} // namespace testing

} // namespace safesave

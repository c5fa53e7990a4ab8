#include "platform/SettingsStore.h"

#include "platform/Constants.h"
#include "platform/Dialogs.h"
#include "platform/PlainFile.h"
#include "platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {

QString s_folder;
bool s_reported = false;  // one notice per store and run: later failures have the same cause
// Set once a write gave up on a lock file that was not given up in time: later writes of the
// run take it only when it is free at once, so that a few writes in a row (closing stores
// two) keep the program waiting a moment in all, not a moment each.
bool s_lockWaitedFor = false;
std::function<void(int)> s_lockWaitWatcher;  // tests: told each write's wait for the lock

// The one file the store reads and writes (never the system-wide fallbacks).
QString filePath()
{
    if (!s_folder.isEmpty())
        return s_folder + QStringLiteral("/Brenlow.ini");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QLatin1Char('/') + QString::fromLatin1(brenlow::kOrganisation) + QLatin1Char('/')
           + QString::fromLatin1(brenlow::kApplication) + QStringLiteral(".ini");
}

QString lockPath(const QString& path) { return path + QStringLiteral(".lock"); }

const QString kNotSettings = QStringLiteral(
    "Its contents cannot be read as settings, so the file is left as it is.");

// Why no file can stand at `path` when a part of the path above it is not a folder (ENOTDIR):
// the nearest part that exists, which is a plain file or another kind of file.
QString partNotAFolder(const QString& path)
{
    if (const std::optional<plainfile::NotAFolder> part = plainfile::partNotAFolder(QFileInfo(path).absolutePath()))
        return QStringLiteral("The folder %1 is %2, not a folder.").arg(QDir::toNativeSeparators(part->path), part->kind);
    return QStringLiteral("A part of the path %1 is not a folder.").arg(QDir::toNativeSeparators(path));
}

// Why the file cannot be used as a store ("" when it can): a FIFO would block the read for
// ever and a device would never end, so only a missing file or a plain one of a settings
// file's size is read; a store whose folder is a file can be neither read nor made.
QString unusable(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOTDIR ? partNotAFolder(path) : QString();
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("It is %1, not a plain file.").arg(plainfile::kindOf(st.st_mode));
    if (st.st_size > kMaxFileBytes)
        return QStringLiteral("It is larger than %1 MB.").arg(kMaxFileBytes >> 20);
    return {};
}

// What the lock file beside the store is when it is not a plain file ("" when it is one or is
// not there). A writer makes and removes it itself, so anything else there is not a lock of
// ours: a FIFO would block its read for ever, a folder or a link to nothing (which can never
// be made anew) would never let the lock be taken.
QString lockNotPlain(const QString& lock)
{
    const QByteArray native = QFile::encodeName(lock);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    QString kind = plainfile::kindOf(st.st_mode);
    if (S_ISLNK(st.st_mode)) {
        struct stat target {};
        kind = ::stat(native.constData(), &target) != 0
                   ? QStringLiteral("a symbolic link to a file that does not exist")
                   : QStringLiteral("a symbolic link to %1").arg(plainfile::kindOf(target.st_mode));
    }
    return QStringLiteral("Its lock file %1 is %2, not a plain file.")
        .arg(QDir::toNativeSeparators(lock), kind);
}

// Why the store cannot be written ("" when it can): the file itself, then the lock file that a
// write takes beside it.
QString unwritable(const QString& path)
{
    if (const QString why = unusable(path); !why.isEmpty())
        return why;
    return lockNotPlain(lockPath(path));
}

// Why a write of the store failed with `error`: the folder cannot take a file, or the file
// cannot be written, else the error itself.
QString whyNotWritten(const QString& path, const QString& error)
{
    const QString why = unwritable(path);
    if (!why.isEmpty())
        return why;
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    if (!QDir().mkpath(info.absolutePath())) {
        ::access(folder.constData(), F_OK);  // for errno: what stands in the way
        return QStringLiteral("The folder %1 cannot be made: %2")
            .arg(QDir::toNativeSeparators(info.absolutePath()), safesave::systemError());
    }
    if (::access(folder.constData(), W_OK) != 0)
        return QStringLiteral("The folder %1 cannot be written: %2")
            .arg(QDir::toNativeSeparators(info.absolutePath()), safesave::systemError());
    if (info.exists() && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return safesave::systemError();
    return error;
}

void report(const QString& text)
{
    if (s_reported)
        return;
    s_reported = true;
    Dialogs::instance().message(nullptr, text, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

void reportNotRead(const QString& path, const QString& why)
{
    // Every write reads the file first and fails the same way, without a word after this notice:
    // a setting changed now (a report file's location, the node colours) is lost at the next start.
    report(QStringLiteral("The settings file %1 cannot be read:\r\n%2\r\n\r\nThe program uses its "
                          "default settings, and no setting changed in this run is kept.")
               .arg(QDir::toNativeSeparators(path), why));
}

void reportNotStored(const QString& section, const QString& key, const QString& path, const QString& why)
{
    report(QStringLiteral("The setting %1 (%2) could not be stored in %3:\r\n%4")
               .arg(key, section, QDir::toNativeSeparators(path), why));
}

// The store's text (empty for a missing file), read without blocking; `why` says why not.
struct Stored
{
    QByteArray text;
    QString why;
};

Stored readStored(const QString& path)
{
    if (const QString why = unusable(path); !why.isEmpty())
        return {{}, why};
    plainfile::ReadResult read = plainfile::read(path, kMaxFileBytes);
    if (read.status == plainfile::Status::Missing)
        return {};
    if (!read.ok())
        return {{}, read.reason};
    return {std::move(read.bytes), {}};
}

// A private copy of the store's text, which QSettings reads and changes in a folder of its own.
// QSettings never opens the store itself: its writes wait for the lock file beside the file
// with no bound (for ever on a link to nothing, half a minute on an empty one) and happen on
// their own too (when the object goes, on a posted update), and it rewrites a file it cannot
// read, keeping whatever lines it made sense of. The lock file of the copy is in a folder that
// only this program writes.
class Copy
{
public:
    explicit Copy(const QByteArray& text)
    {
        if (!m_folder.isValid()) {
            m_why = QStringLiteral("No temporary folder could be made: %1").arg(m_folder.errorString());
            return;
        }
        const QString path = m_folder.filePath(QStringLiteral("settings.ini"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush()) {
            m_why = QStringLiteral("No temporary copy could be written: %1").arg(file.errorString());
            return;
        }
        file.close();
        m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        // Every section is parsed only for allKeys(): a value in a section that is not is
        // read without a word.
        m_settings->allKeys();
        if (m_settings->status() != QSettings::NoError)
            m_why = kNotSettings;
    }

    // Why the copy cannot be used ("" when it can).
    const QString& why() const { return m_why; }
    QSettings& settings() { return *m_settings; }

    // The text the copy holds after the changes (empty when none is left); none when it could
    // not be written.
    std::optional<QByteArray> changedText()
    {
        m_settings->sync();
        if (m_settings->status() != QSettings::NoError)
            return std::nullopt;
        plainfile::ReadResult read = plainfile::read(m_settings->fileName(), kMaxFileBytes);
        if (!read.ok())
            return std::nullopt;
        return std::move(read.bytes);
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QSettings> m_settings;
    QString m_why;
};

} // namespace

QString get(const QString& section, const QString& key, const QString& defaultValue)
{
    const QString path = filePath();
    const Stored stored = readStored(path);
    if (!stored.why.isEmpty()) {
        reportNotRead(path, stored.why);
        return defaultValue;
    }
    if (stored.text.isEmpty())
        return defaultValue;
    Copy copy(stored.text);
    if (!copy.why().isEmpty()) {
        reportNotRead(path, copy.why());
        return defaultValue;
    }
    return copy.settings().value(section + QLatin1Char('/') + key, defaultValue).toString();
}

namespace {

// Runs a change on the store and writes it out; a change that was not stored is reported. The
// write holds the lock file beside the store, as every writer of the store does, but waits for
// it kLockWaitMs at most.
template<typename Change>
void change(const QString& section, const QString& key, Change&& apply)
{
    const QString path = filePath();
    const auto notStored = [&](const QString& why) { reportNotStored(section, key, path, why); };
    if (const QString why = unwritable(path); !why.isEmpty())
        return notStored(why);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return notStored(whyNotWritten(path, {}));
    QLockFile lock(lockPath(path));
    const int waitMs = s_lockWaitedFor ? 0 : kLockWaitMs;
    if (s_lockWaitWatcher)
        s_lockWaitWatcher(waitMs);
    if (!lock.tryLock(waitMs)) {
        if (lock.error() == QLockFile::LockFailedError) {
            s_lockWaitedFor = true;
            return notStored(QStringLiteral("Its lock file %1 is held by another program or cannot "
                                            "be used: it was not given up within a second.")
                                 .arg(QDir::toNativeSeparators(lockPath(path))));
        }
        return notStored(whyNotWritten(
            path, QStringLiteral("Its lock file %1 cannot be made.").arg(QDir::toNativeSeparators(lockPath(path)))));
    }
    const Stored stored = readStored(path);
    if (!stored.why.isEmpty())
        return notStored(stored.why);
    Copy copy(stored.text);
    if (!copy.why().isEmpty())
        return notStored(copy.why());
    apply(copy.settings());
    const std::optional<QByteArray> text = copy.changedText();
    if (!text)
        return notStored(QStringLiteral("The changed settings could not be written to a temporary copy."));
    if (*text == stored.text)
        return;  // nothing changed
    if (const QString error = safesave::writeFile(path, *text); !error.isEmpty())
        notStored(whyNotWritten(path, error));
}

} // namespace

void set(const QString& section, const QString& key, const QString& value)
{
    change(section, key, [&](QSettings& s) { s.setValue(section + QLatin1Char('/') + key, value); });
}

void remove(const QString& section, const QString& key)
{
    change(section, key, [&](QSettings& s) { s.remove(section + QLatin1Char('/') + key); });
}

void useFolder(const QString& folder)
{
    s_folder = folder;
    s_reported = false;
    s_lockWaitedFor = false;
}

void watchLockWaits(std::function<void(int waitMs)> watcher) { s_lockWaitWatcher = std::move(watcher); }

QString location() { return filePath(); }

} // namespace settings

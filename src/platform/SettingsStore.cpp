#include "platform/SettingsStore.h"

#include "platform/Constants.h"
#include "platform/Dialogs.h"
#include "platform/PlainFile.h"
#include "platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {

QString s_folder;
bool s_reported = false;  // one notice per store and run: later failures have the same cause

// The one file the store reads and writes (never the system-wide fallbacks).
QString filePath()
{
    if (!s_folder.isEmpty())
        return s_folder + QStringLiteral("/Brenlow.ini");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QLatin1Char('/') + QString::fromLatin1(brenlow::kOrganisation) + QLatin1Char('/')
           + QString::fromLatin1(brenlow::kApplication) + QStringLiteral(".ini");
}

// Why the file cannot be used as a store ("" when it can): a FIFO would block the read for
// ever and a device would never end, so only a missing file or a plain one of a settings
// file's size is read.
QString unusable(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("It is %1, not a plain file.").arg(plainfile::kindOf(st.st_mode));
    if (st.st_size > kMaxFileBytes)
        return QStringLiteral("It is larger than %1 MB.").arg(kMaxFileBytes >> 20);
    return {};
}

// Why the store cannot be written ("" when it can): the file itself, then the lock file that a
// write takes beside it ("<file>.lock"), which is read when it is there already: a FIFO there
// would block that read for ever, a folder would never let the lock be taken.
QString unwritable(const QString& path)
{
    if (const QString why = unusable(path); !why.isEmpty())
        return why;
    const QString lock = path + QStringLiteral(".lock");
    struct stat st {};
    if (::stat(QFile::encodeName(lock).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return QStringLiteral("Its lock file %1 is %2, not a plain file.")
            .arg(QDir::toNativeSeparators(lock), plainfile::kindOf(st.st_mode));
    return {};
}

std::unique_ptr<QSettings> open(const QString& path)
{
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// Why a write of the store failed: the folder cannot take a file, or the file cannot be
// written, else most likely a full disk.
QString whyNotWritten(const QString& path)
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
    return QStringLiteral("The file could not be written (the disk may be full).");
}

void report(const QString& text)
{
    if (s_reported)
        return;
    s_reported = true;
    Dialogs::instance().message(nullptr, text, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

void reportNotStored(const QString& section, const QString& key, const QString& path, const QString& why)
{
    report(QStringLiteral("The setting %1 (%2) could not be stored in %3:\r\n%4")
               .arg(key, section, QDir::toNativeSeparators(path), why));
}

} // namespace

QString get(const QString& section, const QString& key, const QString& defaultValue)
{
    const QString path = filePath();
    const QString why = unusable(path);
    if (!why.isEmpty()) {
        report(QStringLiteral("The settings file %1 cannot be read:\r\n%2\r\n\r\nThe program "
                              "uses its default settings.")
                   .arg(QDir::toNativeSeparators(path), why));
        return defaultValue;
    }
    return open(path)->value(section + QLatin1Char('/') + key, defaultValue).toString();
}

namespace {

// Runs a change on the store and writes it out; a change that was not stored is reported.
template<typename Change>
void change(const QString& section, const QString& key, Change&& apply)
{
    const QString path = filePath();
    const QString why = unwritable(path);
    if (!why.isEmpty()) {
        reportNotStored(section, key, path, why);
        return;
    }
    auto s = open(path);
    apply(*s);
    s->sync();
    if (s->status() != QSettings::NoError)
        reportNotStored(section, key, path, whyNotWritten(path));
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
}

QString location() { return filePath(); }

} // namespace settings

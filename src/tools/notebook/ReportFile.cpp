#include "tools/notebook/ReportFile.h"

#include "platform/Cp1252.h"
#include "platform/LostCharacters.h"
#include "platform/PlainFile.h"
#include "platform/SafeSave.h"
#include "platform/SettingsStore.h"
#include "tools/notebook/NotebookModel.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

QByteArray entry(const QString& tabText)
{
    QByteArray bytes = cp1252::encode(notebook::fromBoxText(tabText));
    bytes += "\r\n";
    bytes += kSeparator;
    bytes += "\r\n\r\n";
    return bytes;
}

Result append(const QString& path, const QString& tabText)
{
    if (path.isEmpty())
        return {false, QStringLiteral("No file name was given.")};
    if (QFileInfo(path).isDir())
        return {false, QStringLiteral("It is a folder.")};
    // Never blocks: a FIFO or a device is refused before anything is written.
    const plainfile::Opened opened = plainfile::open(path, O_WRONLY | O_APPEND | O_CREAT);
    if (opened.fd < 0)
        return {false, opened.reason};
    const int fd = opened.fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const QString reason = safesave::systemError();
        ::close(fd);
        return {false, reason};
    }
    const off_t before = st.st_size;
    const QByteArray bytes = entry(tabText);
    // Unbuffered writes, so taking a partial entry back needs no flush that could fail first.
    if (!safesave::writeAll(fd, bytes.constData(), bytes.size()) || ::fsync(fd) != 0) {
        const QString reason = safesave::systemError();
        const bool restored = ::ftruncate(fd, before) == 0;
        ::close(fd);
        if (!restored)
            return {false, reason + QStringLiteral("\r\nThe part of the entry that was written could "
                                                   "not be taken back: ")
                               + safesave::systemError()};
        return {false, reason};
    }
    if (::close(fd) != 0)
        return {false, safesave::systemError()};
    return {};
}

QString lostCharactersMessage(const QString& path, const QString& worksheet,
                              const QString& tabText)
{
    if (cp1252::encodable(tabText))
        return {};
    return lostcharacters::message(
        {QStringLiteral("The text was added to the report file ") + path,
         QStringLiteral("a report file"), QStringLiteral("written"), QStringLiteral("worksheet")},
        {{QStringLiteral("Worksheet"), worksheet, lostcharacters::characterList(tabText)}});
}

Result createIfMissing(const QString& path)
{
    if (path.isEmpty())
        return {false, QStringLiteral("No file name was given.")};
    const QFileInfo info(path);
    if (info.isDir())
        return {false, QStringLiteral("It is a folder.")};
    // Whatever else stands there (a FIFO, a device) is never a report, and a report lives on an
    // ordinary file system: under /proc or /sys an entry would change the running system, and
    // /dev holds the system's devices.
    if (const QString why = plainfile::writeTargetReason(path); !why.isEmpty())
        return {false, why};
    if (info.exists())
        return {};
    QFile file(path);
    // NewOnly: never truncate a file that appeared meanwhile.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(path))
            return {};
        return {false, file.errorString()};
    }
    file.close();
    return {};
}

QString storedPath()
{
    return settings::get(QString::fromLatin1(settings::kBaseFileLoc),
                         QString::fromLatin1(settings::kBaseFileLoc));
}

void storePath(const QString& path)
{
    settings::set(QString::fromLatin1(settings::kBaseFileLoc),
                  QString::fromLatin1(settings::kBaseFileLoc), path);
}

} // namespace report

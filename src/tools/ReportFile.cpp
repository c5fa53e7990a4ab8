/*
 * Appends entries to a report file and keeps the file's path in the settings. Each entry is a
 * tab's text, converted by notebook::fromBoxText and encoded as cp1252, followed by a separator
 * line. append and createIfMissing return a Result that holds false and a reason on failure.
 */
#include "tools/ReportFile.h"

#include "platform/Cp1252.h"
#include "platform/SettingsStore.h"
#include "tools/NotebookModel.h"

#include <QFile>
#include <QFileInfo>

namespace report {

// For the text "abc" the bytes are abc, CRLF, kSeparator, then CRLF CRLF, so a blank line follows
// each separator.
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
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return {false, file.errorString()};
    // The size before writing is the point a failed write is cut back to.
    const qint64 before = file.size();
    const QByteArray bytes = entry(tabText);
    // A short write counts as a failure, just like a failed flush.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    if (!written) {
        const QString reason = file.errorString();
        // Take back a partial entry; what was there before stays as it was.
        file.resize(before);
        file.close();
        return {false, reason.isEmpty() ? QStringLiteral("The entry could not be written.")
                                        : reason};
    }
    file.close();
    // Closing can still fail, so the error is checked again afterwards.
    if (file.error() != QFileDevice::NoError)
        return {false, file.errorString()};
    return {};
}

Result createIfMissing(const QString& path)
{
    if (path.isEmpty())
        return {false, QStringLiteral("No file name was given.")};
    const QFileInfo info(path);
    if (info.isDir())
        return {false, QStringLiteral("It is a folder.")};
    if (info.exists())
        return {};
    QFile file(path);
    // NewOnly: never truncate a file that appeared meanwhile.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // Open fails under NewOnly when the file was created in between, and that case still
        // counts as success.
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

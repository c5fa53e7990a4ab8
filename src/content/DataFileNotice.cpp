#include "content/DataFileNotice.h"

#include "platform/AppPaths.h"
#include "platform/Dialogs.h"

#include <QFile>

#include <optional>

namespace datafilenotice {

namespace {

bool s_reported = false;

// The last good read: its path, the file's bytes and what they decoded to. Start-up has three
// readers of the same file (topic menus, case-study bar, notebook); each still reads the bytes
// afresh, and only when they are the bytes decoded last time is the decoding shared.
struct LastRead
{
    QString path;
    QByteArray bytes;
    datafile::FileTextResult result;
};

LastRead& lastRead()
{
    static LastRead last;
    return last;
}

// The file's bytes, or nothing when it cannot be read whole (the reader then says why).
std::optional<QByteArray> bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

datafile::FileTextResult read(const QString& path)
{
    LastRead& last = lastRead();
    const std::optional<QByteArray> bytes = bytesOf(path);
    if (bytes && !last.path.isEmpty() && last.path == path && *bytes == last.bytes)
        return last.result;
    datafile::FileTextResult result = datafile::ReadDataFile(path);
    if (result.ok() && bytes) {
        // Kept only when the reader saw these very bytes (the file may change in between).
        const std::optional<QByteArray> after = bytesOf(path);
        if (after && *after == *bytes)
            last = {path, *bytes, result};
    }
    return result;
}

} // namespace

datafile::FileTextResult readDataFile(QWidget* parent)
{
    datafile::FileTextResult result = read(apppaths::dataFilePath());
    if (!result.ok() && !s_reported) {
        s_reported = true;
        Dialogs::instance().message(
            parent,
            result.errorText
                + QStringLiteral("\r\n\r\nThe topic menus, the strategy notebook and the "
                                 "case-study bar stay without the texts of the data file."),
            Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    }
    return result;
}

void reset()
{
    s_reported = false;
    lastRead() = LastRead();
}

} // namespace datafilenotice

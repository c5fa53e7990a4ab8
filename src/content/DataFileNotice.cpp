#include "content/DataFileNotice.h"

#include "platform/AppPaths.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/PlainFile.h"

#include <QFile>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>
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

// The file's bytes, or nothing when it is not a plain file, cannot be read whole or is over the
// size bound (the reader then says why).
std::optional<QByteArray> bytesOf(const QString& path)
{
    plainfile::ReadResult file = plainfile::read(path, datafile::kMaxFileBytes);
    if (!file.ok())
        return std::nullopt;
    return std::move(file.bytes);
}

// The file holds exactly `known`: compared a piece at a time, without a copy of the file.
bool holdsExactly(const QString& path, const QByteArray& known)
{
    const plainfile::Opened opened = plainfile::open(path, O_RDONLY);
    if (opened.fd < 0)
        return false;
    QFile file;
    if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        return false;
    }
    if (file.size() != known.size())
        return false;
    thread_local char piece[1 << 16];
    qint64 at = 0;
    while (true) {
        const qint64 got = file.read(piece, sizeof piece);
        if (got < 0 || at + got > known.size())
            return false;
        if (got == 0)
            return at == known.size();
        if (std::memcmp(piece, known.constData() + at, static_cast<size_t>(got)) != 0)
            return false;
        at += got;
    }
}

datafile::FileTextResult read(const QString& path)
{
    LastRead& last = lastRead();
    if (!last.path.isEmpty() && last.path == path && holdsExactly(path, last.bytes))
        return last.result;
    // A good file is decoded from the bytes just read; anything else goes through the reader
    // that says what is wrong (missing, unreadable, damaged), read again for its message.
    const std::optional<QByteArray> bytes = bytesOf(path);
    if (!bytes)
        return datafile::ReadDataFile(path);
    datafile::FileTextResult result;
    result.text = cp1252::decode(*bytes);
    if (!datafile::damage(result.text).isEmpty())
        return datafile::ReadDataFile(path);
    last = {path, *bytes, result};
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

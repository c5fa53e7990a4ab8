#include "content/DataFileNotice.h"

#include "platform/AppPaths.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/PlainFile.h"

#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <future>
#include <system_error>
#include <unistd.h>
#include <optional>

namespace datafilenotice {

namespace {

bool s_reported = false;

// The last good read: its path and what the file decoded to. Start-up has three readers of the
// same file (topic menus, case-study bar, notebook); each still reads the bytes afresh, and only
// when they decode to the text of last time is the decoding shared.
struct LastRead
{
    QString path;
    datafile::FileTextResult result;
};

LastRead& lastRead()
{
    static LastRead last;
    return last;
}

// The file is read (and compared) this much at a time: its bytes are never held whole.
constexpr qint64 kPiece = 1 << 16;

// The file decoded, or nothing when it is not a plain file, cannot be read whole or is over the
// size bound (the reader then says why).
std::optional<QString> decodedFile(const QString& path)
{
    plainfile::Stream stream(path, datafile::kMaxFileBytes);
    if (!stream.ok())
        return std::nullopt;
    QString text;
    text.reserve(static_cast<qsizetype>(std::min(stream.size(), datafile::kMaxFileBytes)));
    QByteArray piece;
    piece.reserve(kPiece);
    while (true) {
        piece.resize(0);  // keeps its buffer
        const qint64 got = stream.appendTo(piece, kPiece);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return text;
        cp1252::appendDecoded(text, piece.constData(), piece.size());
    }
}

// The file's bytes decode to exactly `known`: compared a piece at a time, without a copy of the
// file.
bool decodesExactlyTo(const QString& path, const QString& known)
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
    thread_local char piece[kPiece];
    qint64 at = 0;
    while (true) {
        const qint64 got = file.read(piece, sizeof piece);
        if (got < 0 || at + got > known.size())
            return false;
        if (got == 0)
            return at == known.size();
        if (!cp1252::decodesTo(piece, got, QStringView(known).mid(at, got)))
            return false;
        at += got;
    }
}

// A good file decoded, or nothing when it is not a good file.
std::optional<LastRead> goodRead(const QString& path)
{
    std::optional<QString> text = decodedFile(path);
    if (!text || !datafile::damage(*text).isEmpty())
        return std::nullopt;
    LastRead good{path, {}};
    good.result.text = std::move(*text);
    return good;
}

// The read started by prefetch(), until a reader takes it.
std::future<std::optional<LastRead>>& pending()
{
    static std::future<std::optional<LastRead>> read;
    return read;
}

// The prefetched read, once done, becomes the last read (when there is none yet).
void takePending()
{
    if (!pending().valid())
        return;
    std::optional<LastRead> got = pending().get();
    if (got && lastRead().path.isEmpty())
        lastRead() = std::move(*got);
}

datafile::FileTextResult read(const QString& path)
{
    takePending();
    LastRead& last = lastRead();
    if (!last.path.isEmpty() && last.path == path && decodesExactlyTo(path, last.result.text))
        return last.result;
    // A good file is decoded as it is read; anything else goes through the reader that says
    // what is wrong (missing, unreadable, damaged), read again for its message.
    std::optional<LastRead> good = goodRead(path);
    if (!good)
        return datafile::ReadDataFile(path);
    last = std::move(*good);
    return last.result;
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

void prefetch()
{
    if (pending().valid() || !lastRead().path.isEmpty())
        return;
    try {
        pending() = std::async(std::launch::async, goodRead, apppaths::dataFilePath());
    } catch (const std::system_error&) {
        // No thread to be had: the first reader reads the file itself.
    }
}

void finishPrefetch()
{
    if (pending().valid())
        pending().wait();
}

void reset()
{
    if (pending().valid())
        pending().get();
    s_reported = false;
    lastRead() = LastRead();
}

} // namespace datafilenotice

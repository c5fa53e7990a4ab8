#include "tools/DataFileNotice.h"

#include "platform/AppPaths.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <optional>

namespace datafilenotice {

namespace {

bool s_reported = false;

// The file as last decoded. Windows that open together (at start-up the topic menus, the
// case-study bar and the notebook) share one decoding: a reader whose bytes are the same as
// last time's gets the same text, so every reader sees what a fresh read gives. Kept until
// the event loop next runs, not for the whole run.
struct SharedReading
{
    QString path;
    QByteArray bytes;
    datafile::FileTextResult result;
};
std::optional<SharedReading> s_shared;

std::optional<QByteArray> bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

datafile::FileTextResult readShared(const QString& path)
{
    const std::optional<QByteArray> bytes = bytesOf(path);
    if (bytes && s_shared && s_shared->path == path && s_shared->bytes == *bytes)
        return s_shared->result;
    datafile::FileTextResult result = datafile::ReadDataFile(path);
    // Shared only when the file did not change while it was being read.
    if (bytes && result.ok() && bytesOf(path) == bytes && QCoreApplication::instance()) {
        if (!s_shared)
            QTimer::singleShot(0, QCoreApplication::instance(), [] { s_shared.reset(); });
        s_shared = SharedReading{path, *bytes, result};
    } else {
        s_shared.reset();
    }
    return result;
}

} // namespace

datafile::FileTextResult readDataFile(QWidget* parent)
{
    datafile::FileTextResult result = readShared(apppaths::dataFilePath());
    if (!result.ok() && !s_reported) {
        s_reported = true;
        Dialogs::instance().message(
            parent,
            result.errorText
                + QStringLiteral("\r\n\r\nThe strategy notebook and the case-study bar open "
                                 "without the texts of the data file."),
            Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    }
    return result;
}

void reset()
{
    s_reported = false;
    s_shared.reset();
}

} // namespace datafilenotice

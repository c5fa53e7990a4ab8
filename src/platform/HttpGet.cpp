#include "platform/HttpGet.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace httpget {

namespace {

using StartFunction = HttpGet* (*)(const QUrl&, int, HttpGetEvents);

constexpr const char* kModule = "brenlow-net";
constexpr const char* kEntry = "brenlow_http_get";

// The module beside the program, or (for the tests and benchmarks of a build tree, which run
// from other folders) where the build put it.
StartFunction load(QString* error)
{
    static StartFunction entry = nullptr;
    static QString failure;
    if (entry || !failure.isEmpty()) {
        if (!entry && error)
            *error = failure;
        return entry;
    }
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef BRENLOW_MODULE_DIR
    folders << QStringLiteral(BRENLOW_MODULE_DIR);
#endif
    QStringList reasons;
    for (const QString& folder : folders) {
        QLibrary library(QDir(folder).filePath(QString::fromLatin1(kModule)));
        if (!library.load()) {
            reasons << library.errorString();
            continue;
        }
        entry = reinterpret_cast<StartFunction>(library.resolve(kEntry));
        if (entry)
            return entry;  // stays loaded for the rest of the run
        reasons << library.errorString();
        library.unload();
    }
    failure = QCoreApplication::translate("Downloader", "The network module %1 cannot be loaded: %2")
                  .arg(QString::fromLatin1(kModule), reasons.join(QStringLiteral("; ")));
    if (error)
        *error = failure;
    return nullptr;
}

} // namespace

HttpGet* start(const QUrl& url, int maximumRedirects, HttpGetEvents events, QString* error)
{
    const StartFunction entry = load(error);
    return entry ? entry(url, maximumRedirects, std::move(events)) : nullptr;
}

} // namespace httpget

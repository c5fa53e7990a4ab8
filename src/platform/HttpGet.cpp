/*
 * Loads the separate network module the first time a download starts and returns its start
 * function. load() keeps the outcome in statics: after one success or one failure it never
 * searches again, so folders added later with addModuleFolder() are ignored. loadModule() tries
 * each folder in turn and accepts a library only when both entry points resolve and the version
 * entry reports kHttpGetInterfaceVersion. start() returns nullptr, passing on the stored reason,
 * when no module could be loaded.
 */
#include "platform/HttpGet.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace httpget {

namespace {

constexpr const char* kModule = "brenlow-net";
constexpr const char* kEntry = "brenlow_http_get";
constexpr const char* kVersionEntry = "brenlow_net_interface_version";

QStringList& extraFolders()
{
    static QStringList folders;
    return folders;
}

// The module beside the program, else in a folder a test program named; loaded once.
StartFunction load(QString* error)
{
    static StartFunction entry = nullptr;
    static QString failure;
    // A failed attempt always leaves a non-empty message in failure, which is what stops later
    // retries.
    if (!entry && failure.isEmpty()) {
        entry = loadModule(QStringList{QCoreApplication::applicationDirPath()} + extraFolders(), &failure);
    }
    if (!entry && error)
        *error = failure;
    return entry;
}

} // namespace

StartFunction loadModule(const QStringList& folders, QString* error)
{
    using VersionFunction = int (*)();
    QStringList reasons;
    for (const QString& folder : folders) {
        // QLibrary adds the platform's library prefix and suffix to the base name.
        QLibrary library(QDir(folder).filePath(QString::fromLatin1(kModule)));
        if (!library.load()) {
            reasons << library.errorString();
            continue;
        }
        const auto version = reinterpret_cast<VersionFunction>(library.resolve(kVersionEntry));
        const auto entry = reinterpret_cast<StartFunction>(library.resolve(kEntry));
        if (version && entry && version() == kHttpGetInterfaceVersion)
            return entry;  // stays loaded for the rest of the run
        // For a version mismatch the message names both numbers; for a missing symbol it gives
        // QLibrary's resolve error.
        reasons << (version ? QCoreApplication::translate("Downloader", "%1 has interface version %2, not %3")
                                  .arg(library.fileName()).arg(version()).arg(kHttpGetInterfaceVersion)
                            : library.errorString());
        // A rejected library is unloaded before the next folder is tried.
        library.unload();
    }
    if (error) {
        *error = QCoreApplication::translate("Downloader", "The network module %1 cannot be loaded: %2")
                     .arg(QString::fromLatin1(kModule), reasons.join(QStringLiteral("; ")));
    }
    return nullptr;
}

void addModuleFolder(const QString& folder) { extraFolders() << folder; }

HttpGet* start(const QUrl& url, int maximumRedirects, HttpGetEvents events, QString* error)
{
    const StartFunction entry = load(error);
    return entry ? entry(url, maximumRedirects, std::move(events)) : nullptr;
}

} // namespace httpget

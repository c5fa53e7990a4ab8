#pragma once
// One HTTP GET in flight, as the downloader needs it. The network stack lives in a module of
// its own (brenlow-net, beside the program) that is loaded on the first download: most runs
// never download, and loading the network libraries costs every start-up time.
//
// The interface is plain C++ (no signals across the module's edge): the module calls the
// callbacks on the thread that started the request, until release(). The module says which
// version of this interface it was built with; the program uses only a module of its own.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtGlobal>

#include <functional>

// Raised whenever HttpGet, HttpGetEvents or the module's entry points change.
constexpr int kHttpGetInterfaceVersion = 2;

struct HttpGetEvents
{
    std::function<void()> headersArrived;                 // status and headers are known
    std::function<void()> readyRead;
    std::function<void()> finished;                      // once, after abort() too
    std::function<void(qint64, qint64)> progressed;      // received, announced total or -1
    std::function<void(const QUrl&)> redirected;         // before the redirect is followed
};

class HttpGet
{
public:
    virtual void abort() = 0;                      // finished follows at once
    // Up to `maxSize` body bytes of those that arrived, -1 on error. The module holds at most
    // kReadBufferBytes of body that was not read: the rest waits in the network.
    virtual qint64 read(char* data, qint64 maxSize) = 0;
    virtual int status() const = 0;                // HTTP status, 0 before the headers
    virtual qint64 announcedLength() const = 0;    // Content-Length, -1 when not announced
    virtual bool failed() const = 0;               // a network or protocol error
    virtual QString errorString() const = 0;
    virtual QUrl url() const = 0;                  // where the request ended (after redirects)
    // Stops every callback, aborts a running request and frees the request once control is
    // back in the event loop (safe from inside a callback).
    virtual void release() = 0;

protected:
    virtual ~HttpGet() = default;
};

namespace httpget {

constexpr qint64 kReadBufferBytes = 64 * 1024;

using StartFunction = HttpGet* (*)(const QUrl&, int, HttpGetEvents);

// The module's start function from the first of `folders` that holds a module of this
// interface version, loaded for the rest of the run; nullptr, with `error` saying why for each
// folder, when none does.
StartFunction loadModule(const QStringList& folders, QString* error);

// A folder to look in after the program's own, for programs of a build tree that run from
// other folders (the tests). Before the first start().
void addModuleFolder(const QString& folder);

// Starts a GET of `url` that follows at most `maximumRedirects` redirects, never from https to
// http, asks for the body as stored (no compression). Nullptr, with `error` set, when the
// network module cannot be loaded.
HttpGet* start(const QUrl& url, int maximumRedirects, HttpGetEvents events, QString* error);

} // namespace httpget

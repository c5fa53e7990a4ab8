// The network module: one HTTP GET over Qt's network stack, behind the plain interface the
// downloader loads on its first download (platform/HttpGet.h).
#include "platform/HttpGet.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

class NetHttpGet final : public QObject, public HttpGet
{
public:
    NetHttpGet(const QUrl& url, int maximumRedirects, HttpGetEvents events)
        : m_events(std::move(events)), m_manager(new QNetworkAccessManager(this))
    {
        QNetworkRequest request(url);
        // Never follow a redirect from https to http, nor to another scheme.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(maximumRedirects);
        // The body is stored as sent, so the announced length is the stored length.
        request.setRawHeader("Accept-Encoding", "identity");
        m_reply = m_manager->get(request);
        // The body waits in the network rather than in memory until it is read.
        m_reply->setReadBufferSize(httpget::kReadBufferBytes);
        connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { call(m_events.headersArrived); });
        connect(m_reply, &QNetworkReply::readyRead, this, [this] { call(m_events.readyRead); });
        connect(m_reply, &QNetworkReply::finished, this, [this] { call(m_events.finished); });
        connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
            if (m_events.progressed)
                m_events.progressed(received, total);
        });
        connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl& to) {
            if (m_events.redirected)
                m_events.redirected(to);
        });
    }

    void abort() override
    {
        if (m_reply)
            m_reply->abort();
    }
    qint64 read(char* data, qint64 maxSize) override { return m_reply ? m_reply->read(data, maxSize) : -1; }
    int status() const override
    {
        return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    }
    qint64 announcedLength() const override
    {
        const QVariant length = m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
        return length.isValid() ? length.toLongLong() : -1;
    }
    bool failed() const override { return !m_reply || m_reply->error() != QNetworkReply::NoError; }
    QString errorString() const override { return m_reply ? m_reply->errorString() : QString(); }
    QUrl url() const override { return m_reply ? m_reply->url() : QUrl(); }

    void release() override
    {
        m_events = {};
        if (m_reply) {
            m_reply->disconnect(this);
            if (m_reply->isRunning())
                m_reply->abort();
        }
        deleteLater();
    }

private:
    static void call(const std::function<void()>& f)
    {
        if (f)
            f();
    }

    HttpGetEvents m_events;
    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
};

} // namespace

// The program checks this before it calls anything else of the module.
extern "C" Q_DECL_EXPORT int brenlow_net_interface_version()
{
    return kHttpGetInterfaceVersion;
}

extern "C" Q_DECL_EXPORT HttpGet* brenlow_http_get(const QUrl& url, int maximumRedirects, HttpGetEvents events)
{
    return new NetHttpGet(url, maximumRedirects, std::move(events));
}

#pragma once
// Fetches one http or https address into a local file without ever leaving a half-written or
// unverified file behind. The body goes to the file a piece of at most 64 KB at a time, so a
// download takes a few MB of memory whatever the server sends. The body is written to a temporary file beside the target
// (safesave::SaveFile) and renamed into place only when the transfer is complete and verified:
// a 2xx status, exactly as many bytes as the server announced, as many bytes stored on disk as
// were received, and (when asked for) the expected leading bytes. A failure, a timeout or a cancel discards the temporary file; an existing
// file at the target is then left as it was.
//
// Asynchronous: start() returns at once and finished() reports the outcome on the thread that
// owns the downloader. One transfer at a time.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class HttpGet;
namespace safesave { class SaveFile; }
class QTimer;

class Downloader : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { Ok, Failed, Cancelled };
    Q_ENUM(Outcome)

    static constexpr int kDefaultTimeoutMs = 30000;             // without any data arriving
    static constexpr qint64 kDefaultMaximumBytes = 256LL << 20;  // 256 MiB

    explicit Downloader(QObject* parent = nullptr);
    ~Downloader() override;

    // A transfer during which nothing arrives for this long fails.
    void setTimeout(int milliseconds);
    // The body must begin with these bytes (empty: any body).
    void setRequiredPrefix(const QByteArray& prefix);
    // A body larger than this fails, and one announced larger is refused before it is read.
    void setMaximumBytes(qint64 bytes);

    // Starts fetching `url` into `targetPath`. False, with errorString() set and nothing
    // started, when a transfer is running already, the address is not http or https, the
    // temporary file cannot be created or the network module cannot be loaded.
    bool start(const QUrl& url, const QString& targetPath);
    // Stops the running transfer; finished(Cancelled) follows. Nothing when none runs.
    void cancel();
    bool isRunning() const;

    // Why the last transfer failed ("" after a success).
    QString errorString() const { return m_error; }
    // The http or https address is acceptable for a download.
    static bool isDownloadableUrl(const QUrl& url);

signals:
    // Bytes received so far and the announced total (-1 when not announced).
    void progressed(qint64 received, qint64 total);
    void finished(Downloader::Outcome outcome);

private:
    void onReadyRead();
    bool checkAnnouncedLength();  // false when the transfer is failed
    QString tooLarge() const;
    static QString megabytes(qint64 bytes);
    void onFinished();
    void onTimedOut();
    void fail(const QString& reason);  // aborts the transfer with a reason
    void finish(Outcome outcome);

    void dropReply();  // releases the running request, if any

    QTimer* m_timer = nullptr;
    HttpGet* m_reply = nullptr;  // the running request
    std::unique_ptr<safesave::SaveFile> m_file;
    QByteArray m_prefix;
    QByteArray m_head;  // the first bytes of the body, until the prefix is checked
    qint64 m_maximumBytes = kDefaultMaximumBytes;
    qint64 m_received = 0;
    QString m_error;
    QString m_abortReason;  // set when we abort on purpose (timeout, bad body, too large)
    bool m_cancelled = false;
    bool m_finishing = false;  // inside onFinished
};

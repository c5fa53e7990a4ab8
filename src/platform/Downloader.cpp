/*
 * Streams one http or https body into a safesave::SaveFile and decides at the end whether to
 * commit it or discard it. start() opens the temporary file and starts an httpget request whose
 * callbacks drive everything else. onReadyRead() copies each piece to the file while checking the
 * status, the size and the leading bytes. Any check that fails goes through fail(), which records
 * the first reason and aborts the request; the outcome is then settled in onFinished(). A
 * single-shot timer is restarted by every progress event, and when it runs out it fails the
 * transfer as well.
 */
#include "platform/Downloader.h"

#include "platform/HttpGet.h"
#include "platform/SafeSave.h"

#include <QTimer>

#include <utility>

namespace {

// Handed to httpget::start; the redirected callback also refuses each hop that leaves http or
// https.
constexpr int kMaximumRedirects = 5;

bool isHttpScheme(const QString& scheme)
{
    // Compared in lower case, so "HTTPS" is accepted as well.
    const QString s = scheme.toLower();
    return s == QLatin1String("http") || s == QLatin1String("https");
}

} // namespace

Downloader::Downloader(QObject* parent)
    : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(kDefaultTimeoutMs);
    connect(m_timer, &QTimer::timeout, this, &Downloader::onTimedOut);
}

Downloader::~Downloader()
{
    dropReply();
    if (m_file)
        m_file->cancel();  // removes the temporary file
}

// A zero or negative timeout becomes 1 ms; a negative maximum becomes 0, so any body byte at all
// fails.
void Downloader::setTimeout(int milliseconds) { m_timer->setInterval(qMax(1, milliseconds)); }
void Downloader::setRequiredPrefix(const QByteArray& prefix) { m_prefix = prefix; }
void Downloader::setMaximumBytes(qint64 bytes) { m_maximumBytes = qMax<qint64>(0, bytes); }
bool Downloader::isRunning() const { return m_reply != nullptr; }

void Downloader::dropReply()
{
    // The member is cleared before release(), so isRunning() is already false while the request is
    // being let go.
    if (m_reply)
        std::exchange(m_reply, nullptr)->release();
}

bool Downloader::isDownloadableUrl(const QUrl& url)
{
    return url.isValid() && isHttpScheme(url.scheme()) && !url.host().isEmpty();
}

bool Downloader::start(const QUrl& url, const QString& targetPath)
{
    // Refused before the target is touched: the temporary file is created only once the address
    // has passed its check.
    if (isRunning()) {
        m_error = tr("A download is running already.");
        return false;
    }
    if (!isDownloadableUrl(url)) {
        m_error = tr("Only http and https addresses can be downloaded: %1").arg(url.toString());
        return false;
    }
    auto file = std::make_unique<safesave::SaveFile>(targetPath);
    if (!file->open()) {
        m_error = tr("Cannot write %1: %2").arg(targetPath, file->errorString());
        return false;
    }
    HttpGetEvents events;
    events.headersArrived = [this] { checkAnnouncedLength(); };
    events.readyRead = [this] { onReadyRead(); };
    events.finished = [this] { onFinished(); };
    // Every progress report restarts the single-shot timer, so the timeout counts from the last
    // data that arrived, not from start().
    events.progressed = [this](qint64 received, qint64 total) {
        m_timer->start();
        emit progressed(received, total);
    };
    events.redirected = [this](const QUrl& to) {
        if (!isDownloadableUrl(to))
            fail(tr("Redirected to an address that is not http or https: %1").arg(to.toString()));
    };
    // Leftovers of an earlier transfer are cleared, so none of its reason, head or count carries
    // over.
    m_error.clear();
    m_abortReason.clear();
    m_head.clear();
    m_received = 0;
    m_cancelled = false;
    QString loadError;
    m_reply = httpget::start(url, kMaximumRedirects, std::move(events), &loadError);
    if (!m_reply) {
        file->cancel();  // removes the temporary file
        m_error = loadError;
        return false;
    }
    m_file = std::move(file);
    m_timer->start();
    return true;
}

void Downloader::cancel()
{
    if (!m_reply)
        return;
    m_cancelled = true;
    m_reply->abort();  // finished() follows at once
}

void Downloader::fail(const QString& reason)
{
    // Only the first reason is kept and the request is aborted only once; later failures of the
    // same transfer are ignored.
    if (!m_reply || !m_abortReason.isEmpty())
        return;
    m_abortReason = reason;
    m_reply->abort();
}

void Downloader::onTimedOut()
{
    // The interval is shown in seconds, e.g. 30000 ms gives "30".
    fail(tr("No data arrived for %1 seconds.").arg(m_timer->interval() / 1000.0));
}

QString Downloader::megabytes(qint64 bytes)
{
    // Whole mebibytes print without decimals: 268435456 gives "256", while 1572864 gives "1.5".
    const double mb = static_cast<double>(bytes) / (1 << 20);
    return bytes % (1 << 20) == 0 ? QString::number(bytes >> 20) : QString::number(mb, 'f', 1);
}

QString Downloader::tooLarge() const
{
    return tr("The file is too large: more than %1 MB.").arg(megabytes(m_maximumBytes));
}

bool Downloader::checkAnnouncedLength()
{
    if (!m_reply || !m_abortReason.isEmpty())
        return false;
    // Refused before any of the body is read.
    const qint64 announced = m_reply->announcedLength();
    // An unannounced length is negative (as onFinished treats it), so it never exceeds the maximum
    // and only the running count can fail it.
    if (announced > m_maximumBytes) {
        fail(tr("The file is too large: %1 MB, more than %2 MB.")
                 .arg(megabytes(announced), megabytes(m_maximumBytes)));
        return false;
    }
    return true;
}

void Downloader::onReadyRead()
{
    if (!m_reply || !m_file || !m_abortReason.isEmpty())
        return;
    // An error page is told as such, not as a body of the wrong kind.
    const int status = m_reply->status();
    if (status >= 400) {
        fail(tr("The server answered with status %1.").arg(status));
        return;
    }
    if (!checkAnnouncedLength())
        return;
    // A piece at a time straight to the file: memory holds one piece whatever the server sends.
    QByteArray chunk(static_cast<qsizetype>(httpget::kReadBufferBytes), Qt::Uninitialized);
    while (m_reply && m_abortReason.isEmpty()) {
        const qint64 n = m_reply->read(chunk.data(), chunk.size());
        if (n <= 0)
            return;
        // No copy is made: piece points into chunk and is written before the next read refills it.
        const QByteArray piece = QByteArray::fromRawData(chunk.constData(), static_cast<qsizetype>(n));
        m_received += n;
        if (m_received > m_maximumBytes) {
            fail(tooLarge());
            return;
        }
        // The prefix is checked piece by piece: with prefix "%PDF", a first piece "%P" passes, and
        // a second piece starting "DX" makes the head "%PDX" and fails.
        if (m_head.size() < m_prefix.size()) {
            m_head += piece.left(m_prefix.size() - m_head.size());
            if (!m_prefix.startsWith(m_head)) {
                fail(tr("The server did not send the expected kind of file."));
                return;
            }
        }
        if (!m_file->write(piece)) {
            fail(tr("Cannot write %1: %2").arg(m_file->targetPath(), m_file->errorString()));
            return;
        }
    }
}

void Downloader::onFinished()
{
    // Stopped first, so a timeout cannot fire while the outcome is settled or after it.
    m_timer->stop();
    // The onReadyRead() below may call fail(), whose abort can call onFinished() again; that
    // nested call returns here.
    if (!m_reply || m_finishing)
        return;
    m_finishing = true;
    if (m_abortReason.isEmpty() && !m_cancelled)
        onReadyRead();  // whatever is still buffered
    HttpGet* reply = m_reply;
    m_reply = nullptr;
    m_finishing = false;
    // What the request tells is read before it is released.
    const qint64 length = reply->announcedLength();
    const bool failed = reply->failed();
    const QString errorText = reply->errorString();
    const int status = reply->status();
    const QUrl endedAt = reply->url();
    reply->release();

    // Order of precedence: a cancel beats a reason of ours, which beats the network's own error,
    // which beats the status and length checks.
    if (m_cancelled) {
        m_error = tr("The download was cancelled.");
        finish(Outcome::Cancelled);
        return;
    }
    if (!m_abortReason.isEmpty()) {
        m_error = m_abortReason;
        finish(Outcome::Failed);
        return;
    }
    if (failed && length >= 0 && length > m_received) {
        m_error = tr("Received %1 of %2 bytes (%3).").arg(m_received).arg(length).arg(errorText);
        finish(Outcome::Failed);
        return;
    }
    if (failed) {
        m_error = errorText;
        finish(Outcome::Failed);
        return;
    }
    if (status < 200 || status > 299) {
        m_error = tr("The server answered with status %1.").arg(status);
        finish(Outcome::Failed);
        return;
    }
    if (!isDownloadableUrl(endedAt)) {
        m_error = tr("The download ended at an address that is not http or https.");
        finish(Outcome::Failed);
        return;
    }
    if (length >= 0 && length != m_received) {
        m_error = tr("Received %1 of %2 bytes.").arg(m_received).arg(length);
        finish(Outcome::Failed);
        return;
    }
    // Also fails a body shorter than the prefix, e.g. an empty body, which the loop's piecewise
    // check never rejected.
    if (m_received < m_prefix.size() || !m_head.startsWith(m_prefix)) {
        m_error = tr("The server did not send the expected kind of file.");
        finish(Outcome::Failed);
        return;
    }
    // The stored file must hold every byte received, and exactly what was announced.
    if (!m_file->commit(m_received)) {
        m_error = tr("Cannot write %1: %2").arg(m_file->targetPath(), m_file->errorString());
        m_file.reset();
        finish(Outcome::Failed);
        return;
    }
    m_file.reset();
    finish(Outcome::Ok);
}

void Downloader::finish(Outcome outcome)
{
    // Reached with the file still set on every path except a successful commit, so the temporary
    // file is discarded there.
    if (m_file) {
        m_file->cancel();
        m_file.reset();  // removes the temporary file
    }
    emit finished(outcome);
}

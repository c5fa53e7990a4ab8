// The downloader against a real HTTP server on 127.0.0.1: a verified file or nothing at all.
#include "CannedHttpServer.h"

#include "platform/Downloader.h"
#include "platform/SafeSave.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

const QByteArray kPdf = "%PDF-1.4\n" + QByteArray(4000, 'x') + "\n%%EOF\n";

void writeEarlier(const QString& path)
{
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("%PDF-earlier");
}

class DownloaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::freshFolder(
            QStringLiteral("download-")
            + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_target = m_folder + QStringLiteral("/CaseStudy3.pdf");
        downloader.setRequiredPrefix("%PDF-");
        downloader.setTimeout(5000);
    }

    // Runs one download to its end and returns the outcome.
    Downloader::Outcome run(const QUrl& url)
    {
        QSignalSpy spy(&downloader, &Downloader::finished);
        EXPECT_TRUE(downloader.start(url, m_target)) << downloader.errorString().toStdString();
        EXPECT_TRUE(spy.wait(20000));
        EXPECT_FALSE(downloader.isRunning());
        return spy.isEmpty() ? Downloader::Outcome::Failed
                             : spy.front().front().value<Downloader::Outcome>();
    }
    QStringList filesLeft() const { return QDir(m_folder).entryList(QDir::Files | QDir::Hidden); }

    CannedHttpServer server;
    Downloader downloader;
    QString m_folder, m_target;
};

TEST_F(DownloaderTest, CompleteVerifiedBodyIsStoredUnderTheTargetName)
{
    server.response = CannedHttpServer::answer("200 OK", kPdf);
    EXPECT_EQ(run(server.url("/files/CaseStudy3.pdf")), Downloader::Outcome::Ok);
    EXPECT_EQ(server.lastRequestLine, "GET /files/CaseStudy3.pdf HTTP/1.1");
    QFile file(m_target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kPdf);
    EXPECT_EQ(filesLeft(), QStringList{"CaseStudy3.pdf"});
    EXPECT_TRUE(downloader.errorString().isEmpty());
}

TEST_F(DownloaderTest, FailedTransferLeavesNoFile)
{
    struct Case
    {
        const char* name;
        QByteArray response;
    };
    const Case cases[] = {
        {"not found", CannedHttpServer::answer("404 Not Found", "%PDF- but not really")},
        {"server error", CannedHttpServer::answer("500 Internal Server Error", kPdf)},
        {"body cut short", CannedHttpServer::cutShort(kPdf.left(1000), kPdf.size())},
        {"not a PDF", CannedHttpServer::answer("200 OK", "<html>Sign in first</html>")},
        {"empty body", CannedHttpServer::answer("200 OK", "")},
        {"no status line", "garbage\r\n\r\n"},
    };
    for (const Case& c : cases) {
        server.response = c.response;
        EXPECT_EQ(run(server.url("/CaseStudy3.pdf")), Downloader::Outcome::Failed) << c.name;
        EXPECT_TRUE(filesLeft().isEmpty()) << c.name << ": " << filesLeft().join(' ').toStdString();
        EXPECT_FALSE(downloader.errorString().isEmpty()) << c.name;
    }
}

TEST_F(DownloaderTest, RefusedConnectionFails)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();  // nothing listens there any more
    EXPECT_EQ(run(QUrl(QStringLiteral("http://127.0.0.1:%1/CaseStudy3.pdf").arg(port))),
              Downloader::Outcome::Failed);
    EXPECT_TRUE(filesLeft().isEmpty());
}

TEST_F(DownloaderTest, SilentServerTimesOut)
{
    server.silent = true;
    downloader.setTimeout(300);
    EXPECT_EQ(run(server.url("/CaseStudy3.pdf")), Downloader::Outcome::Failed);
    EXPECT_TRUE(filesLeft().isEmpty());
}

TEST_F(DownloaderTest, CancelStopsAndLeavesNothing)
{
    server.silent = true;
    QSignalSpy spy(&downloader, &Downloader::finished);
    ASSERT_TRUE(downloader.start(server.url("/CaseStudy3.pdf"), m_target));
    EXPECT_TRUE(downloader.isRunning());
    EXPECT_FALSE(downloader.start(server.url("/other.pdf"), m_target));  // one at a time
    downloader.cancel();
    if (spy.isEmpty()) {
        ASSERT_TRUE(spy.wait(5000));
    }
    EXPECT_EQ(spy.front().front().value<Downloader::Outcome>(), Downloader::Outcome::Cancelled);
    EXPECT_TRUE(filesLeft().isEmpty());
}

TEST_F(DownloaderTest, FailureKeepsAnEarlierFile)
{
    writeEarlier(m_target);
    server.response = CannedHttpServer::answer("404 Not Found", "");
    EXPECT_EQ(run(server.url("/CaseStudy3.pdf")), Downloader::Outcome::Failed);
    QFile file(m_target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "%PDF-earlier");
    EXPECT_EQ(filesLeft(), QStringList{"CaseStudy3.pdf"});
}

// 10,000 bytes sent, room for 8,192: a failure with the system's reason, the earlier file
// kept and no temporary file left.
TEST_F(DownloaderTest, FullDiskFailsWithTheReasonAndKeepsAnEarlierFile)
{
    writeEarlier(m_target);
    const QByteArray body = "%PDF-1.4\n" + QByteArray(10000 - 9, 'x');
    server.response = CannedHttpServer::answer("200 OK", body);
    safesave::testing::setWriteLimit(8192);
    const Downloader::Outcome outcome = run(server.url("/CaseStudy3.pdf"));
    safesave::testing::setWriteLimit(-1);
    EXPECT_EQ(outcome, Downloader::Outcome::Failed);
    EXPECT_TRUE(downloader.errorString().contains("No space left on device"))
        << downloader.errorString().toStdString();
    QFile file(m_target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "%PDF-earlier");
    EXPECT_EQ(filesLeft(), QStringList{"CaseStudy3.pdf"});
}

TEST_F(DownloaderTest, OnlyHttpAndHttpsAddressesStart)
{
    const char* refused[] = {"file:///etc/passwd", "ftp://127.0.0.1/CaseStudy0.pdf",
                             "javascript:alert(1)", "http:///nohost.pdf", ""};
    for (const char* address : refused) {
        EXPECT_FALSE(downloader.start(QUrl(QString::fromLatin1(address)), m_target)) << address;
        EXPECT_FALSE(downloader.isRunning());
    }
    EXPECT_TRUE(filesLeft().isEmpty());
    EXPECT_TRUE(Downloader::isDownloadableUrl(QUrl("https://brenlow.example/CaseStudy0.pdf")));
}

TEST_F(DownloaderTest, TooLargeBodyFails)
{
    server.response = CannedHttpServer::answer("200 OK", kPdf);
    downloader.setMaximumBytes(100);
    EXPECT_EQ(run(server.url("/CaseStudy3.pdf")), Downloader::Outcome::Failed);
    EXPECT_TRUE(filesLeft().isEmpty());
}

// A body sent without its length is held to the bound as it arrives, in pieces of up to 64 KB:
// one of exactly the bound is stored, one byte more fails as too large, and at no time is more
// than the bound written (a disk with room for the bound alone would report itself full).
TEST_F(DownloaderTest, BodyOfTheBoundIsStoredAndOneByteMoreIsNeverWritten)
{
    constexpr qint64 bound = 3 * 64 * 1024 + 1000;
    downloader.setMaximumBytes(bound);
    for (const qint64 size : {bound, bound + 1}) {
        const QByteArray body = "%PDF-" + QByteArray(size - 5, 'x');
        server.response = CannedHttpServer::unannounced(body);
        safesave::testing::setWriteLimit(bound);
        const Downloader::Outcome outcome = run(server.url("/CaseStudy3.pdf"));
        safesave::testing::setWriteLimit(-1);
        if (size == bound) {
            EXPECT_EQ(outcome, Downloader::Outcome::Ok) << downloader.errorString().toStdString();
            QFile file(m_target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), body);
            EXPECT_EQ(filesLeft(), QStringList{"CaseStudy3.pdf"});
            QFile::remove(m_target);
        } else {
            EXPECT_EQ(outcome, Downloader::Outcome::Failed);
            EXPECT_EQ(downloader.errorString(), QStringLiteral("The file is too large: more than 0.2 MB."));
            EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(' ').toStdString();
        }
    }
}

// A server that sends headers and then body bytes for ever (or until the client goes), a
// piece whenever the last one has left; it counts what it sent.
class EndlessHttpServer : public QObject
{
public:
    explicit EndlessHttpServer(QByteArray headers) : m_headers(std::move(headers))
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    if (socket->property("answered").toBool())
                        return;
                    socket->readAll();
                    socket->setProperty("answered", true);
                    socket->write(m_headers);
                    more(socket);
                });
                connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { more(socket); });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/CaseStudy3.pdf").arg(m_server.serverPort())); }
    qint64 sent = 0;

private:
    void more(QTcpSocket* socket)
    {
        static const QByteArray piece = "%PDF-" + QByteArray(64 * 1024 - 5, 'x');
        if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > 256 * 1024)
            return;
        socket->write(piece);
        sent += piece.size();
    }

    QByteArray m_headers;
    QTcpServer m_server;
};

// A reply announcing 10 GB is refused when its headers arrive, before its body is read: the
// server gets to send little, and the message gives both sizes in MB.
TEST_F(DownloaderTest, AnnouncedLengthOverTheBoundIsRefusedBeforeTheBody)
{
    EndlessHttpServer endless("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\n"
                              "Content-Length: 10737418240\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(run(endless.url()), Downloader::Outcome::Failed);
    EXPECT_EQ(downloader.errorString(),
              QStringLiteral("The file is too large: 10240 MB, more than 256 MB."));
    EXPECT_LT(endless.sent, 16LL << 20);
    EXPECT_TRUE(filesLeft().isEmpty());
}

// An endless body without a length streams to the temporary file and fails at the bound, the
// message saying the bound in MB; nothing is left behind.
TEST_F(DownloaderTest, EndlessBodyFailsAtTheBoundInMegabytes)
{
    EndlessHttpServer endless("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\n"
                              "Connection: close\r\n\r\n");
    downloader.setMaximumBytes(8LL << 20);
    EXPECT_EQ(run(endless.url()), Downloader::Outcome::Failed);
    EXPECT_EQ(downloader.errorString(), QStringLiteral("The file is too large: more than 8 MB."));
    EXPECT_GT(endless.sent, 8LL << 20);
    EXPECT_TRUE(filesLeft().isEmpty());
}

} // namespace

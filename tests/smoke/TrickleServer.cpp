// A case-study server that never finishes: on 127.0.0.1 it answers every GET with "200", a
// length of a megabyte and the start of a PDF, then sends one more byte each interval, so that a
// download stays in flight (and its no-data timeout never fires) while a test closes the
// program. It ends by itself when its time is up or when its clients have gone.
//
//   trickle-server PORTFILE [INTERVAL_MS] [LIFE_S]
//     writes the port it listens on to PORTFILE once it listens (default 1000 ms, 60 s)
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

namespace {

constexpr qint64 kAnnounced = 1 << 20;

void say(const QString& line)
{
    std::printf("trickle-server: %s\n", qPrintable(line));
    std::fflush(stdout);
}

class Trickle : public QObject
{
public:
    Trickle(int intervalMs, int lifeSeconds)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
        m_tick.setInterval(intervalMs);
        connect(&m_tick, &QTimer::timeout, this, [this] { trickle(); });
        QTimer::singleShot(lifeSeconds * 1000, this, [lifeSeconds] {
            say(QStringLiteral("time is up after %1 s").arg(lifeSeconds));
            QCoreApplication::quit();
        });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return m_server.serverPort(); }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] { gone(socket); });
        }
    }

    void answer(QTcpSocket* socket)
    {
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n") || m_clients.contains(socket))
            return;
        say(QStringLiteral("answering ") + QString::fromLatin1(request.left(request.indexOf("\r\n"))));
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: "
                      + QByteArray::number(kAnnounced) + "\r\n\r\n%PDF-1.4\n");
        m_clients << socket;
        m_tick.start();
    }

    void trickle()
    {
        for (QTcpSocket* socket : std::as_const(m_clients))
            socket->write("x");
    }

    void gone(QTcpSocket* socket)
    {
        if (!m_clients.removeOne(socket))
            return;
        say(QStringLiteral("the client went away"));
        socket->deleteLater();
        if (m_clients.isEmpty())
            QCoreApplication::quit();
    }

    QTcpServer m_server;
    QTimer m_tick;
    QList<QTcpSocket*> m_clients;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: trickle-server PORTFILE [INTERVAL_MS] [LIFE_S]\n");
        return 2;
    }
    const int interval = argc > 2 ? QByteArray(argv[2]).toInt() : 1000;
    const int life = argc > 3 ? QByteArray(argv[3]).toInt() : 60;
    if (interval <= 0 || life <= 0) {
        std::fprintf(stderr, "trickle-server: the interval and the life must be positive\n");
        return 2;
    }
    Trickle trickle(interval, life);
    if (!trickle.listen()) {
        std::fprintf(stderr, "trickle-server: cannot listen on 127.0.0.1\n");
        return 1;
    }
    // Written whole under another name and renamed, so a reader never sees half a port.
    const QString portFile = QString::fromLocal8Bit(argv[1]);
    QFile file(portFile + QStringLiteral(".part"));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(trickle.port()) + '\n') < 0) {
        std::fprintf(stderr, "trickle-server: cannot write %s\n", argv[1]);
        return 1;
    }
    file.close();
    QFile::remove(portFile);
    if (!QFile::rename(file.fileName(), portFile)) {
        std::fprintf(stderr, "trickle-server: cannot write %s\n", argv[1]);
        return 1;
    }
    say(QStringLiteral("listening on port %1").arg(trickle.port()));
    return QCoreApplication::exec();
}

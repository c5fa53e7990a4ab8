#pragma once
// A tiny HTTP server on 127.0.0.1 for download tests: every request gets the same canned bytes,
// after which the connection is closed (or, for a silent server, nothing is ever sent).
#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <memory>

class CannedHttpServer : public QObject
{
public:
    CannedHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
    }

    // A complete answer: status line, headers with the body's true length, the body.
    static QByteArray answer(const QByteArray& status, const QByteArray& body)
    {
        return "HTTP/1.1 " + status + "\r\nContent-Type: application/pdf\r\nContent-Length: "
               + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    // An answer that announces `announced` bytes but sends only `body`.
    static QByteArray cutShort(const QByteArray& body, int announced)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: "
               + QByteArray::number(announced) + "\r\nConnection: close\r\n\r\n" + body;
    }

    // An answer without a length: the body runs until the connection closes.
    static QByteArray unannounced(const QByteArray& body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nConnection: close\r\n\r\n" + body;
    }

    QByteArray response;  // what every request gets
    bool silent = false;  // accept and never answer
    int requests = 0;
    QByteArray lastRequestLine;

    quint16 port() const { return m_server.serverPort(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }
    QUrl url(const QString& path) const { return QUrl(base() + path); }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            auto received = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
                *received += socket->readAll();
                if (!received->contains("\r\n\r\n") || socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                ++requests;
                lastRequestLine = received->left(received->indexOf("\r\n"));
                if (silent)
                    return;
                socket->write(response);
                socket->disconnectFromHost();  // after the bytes are written
            });
        }
    }

    QTcpServer m_server;
};

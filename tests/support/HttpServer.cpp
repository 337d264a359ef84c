// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/HttpServer.h"

#include "framework/Addresses.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <utility>

namespace support {

namespace {

// A status outside the four listed gets the phrase "Status", so the status line always has its
// three parts.
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Size of one write of an endless body; the cap is 4096 such chunks.
constexpr qint64 kChunk = 64 * 1024;
constexpr qint64 kEndlessCap = 256LL * 1024 * 1024;

} // namespace

// Lives in the server's thread; the test's thread reaches its state under the mutex.
class HttpServerWorker : public QObject
{
public:
    HttpServerWorker()
    {
        m_thread.setObjectName(QStringLiteral("HttpServer"));
        // The move comes first, so the call below is queued to the new thread and the server and
        // its sockets are created there. Blocking until listen() has run means m_port is set
        // before the constructor returns, which is why port() reads it without the mutex.
        moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            this, [this] { listen(); }, Qt::BlockingQueuedConnection);
    }
    ~HttpServerWorker() override
    {
        // The server and its sockets belong to the worker's thread, so they are deleted there
        // while its event loop still runs. The sockets are children of m_server and go with it.
        // Called from the worker's own thread, this blocking call would deadlock.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Sockets closed by the shutdown are no client's doing.
                for (QTcpSocket* socket : m_server->findChildren<QTcpSocket*>())
                    socket->disconnect();
                delete m_server;
                m_server = nullptr;
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    quint16 port() const { return m_port; }
    void setReply(const HttpServer::Reply& reply)
    {
        QMutexLocker lock(&m_mutex);
        m_reply = reply;
    }
    void release()
    {
        // Queued, so release() returns before the answers go out, and m_held is touched in the
        // server's thread only. A client that left in the meantime has a null pointer and is
        // passed over. The reply is the one set when this runs; if its mode is still Hold, its
        // status and body are sent as for Answer.
        QMetaObject::invokeMethod(this, [this] {
            const QList<QPointer<QTcpSocket>> held = std::exchange(m_held, {});
            for (const QPointer<QTcpSocket>& socket : held) {
                if (socket)
                    answer(socket, reply());
            }
        });
    }
    QStringList requests() const
    {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }
    int clientDisconnects() const
    {
        QMutexLocker lock(&m_mutex);
        return m_clientDisconnects;
    }

private:
    HttpServer::Reply reply() const
    {
        QMutexLocker lock(&m_mutex);
        return m_reply;
    }

    void listen()
    {
        m_server = new QTcpServer();
        // Port 0 lets the system pick a free port, read back on the next line.
        m_server->listen(QHostAddress::LocalHost, 0);
        m_port = m_server->serverPort();
        QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection())
                accept(socket);
        });
    }

    // A connection's state rides on its socket, so it goes when the socket goes.
    void accept(QTcpSocket* socket)
    {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // A request may arrive in pieces, so the bytes are gathered until the blank line that
            // ends the head. "seen" then limits each connection to one recorded request and one
            // reply; later bytes, such as a body, trigger nothing.
            const QByteArray head = socket->property("head").toByteArray() + socket->readAll();
            socket->setProperty("head", head);
            if (socket->property("seen").toBool() || !head.contains("\r\n\r\n"))
                return;
            socket->setProperty("seen", true);
            // "GET /feed HTTP/1.1" is recorded as "GET /feed". value() gives an empty part where a
            // malformed line has too few words.
            const QList<QByteArray> line = head.left(head.indexOf("\r\n")).split(' ');
            {
                QMutexLocker lock(&m_mutex);
                m_requests << QString::fromLatin1(line.value(0) + ' ' + line.value(1));
            }
            // One copy decides both the mode and the content, so a setReply() from the test's
            // thread cannot mix two replies.
            const HttpServer::Reply r = reply();
            if (r.mode == HttpServer::Mode::Hold)
                m_held << socket;
            else if (r.mode != HttpServer::Mode::NeverAnswer)
                answer(socket, r);
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            // answer() sets "closing" before it hangs up. Without it the client ended the
            // connection, as when it gives up on a held, unanswered or endless reply.
            if (!socket->property("closing").toBool()) {
                QMutexLocker lock(&m_mutex);
                ++m_clientDisconnects;
            }
            socket->deleteLater();
        });
    }

    void answer(QTcpSocket* socket, const HttpServer::Reply& r)
    {
        if (r.mode == HttpServer::Mode::EndlessBody) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n");
            // Tops the socket's buffer up to 256 KiB, at first directly and then each time bytes
            // have left, so a slow client does not make the whole body pile up in memory. The
            // running total is kept on the socket between calls.
            auto more = [socket] {
                qint64 sent = socket->property("sent").toLongLong();
                while (socket->bytesToWrite() < 4 * kChunk && sent < kEndlessCap) {
                    socket->write(QByteArray(kChunk, 'x'));
                    sent += kChunk;
                }
                socket->setProperty("sent", sent);
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
            return;
        }
        // With a body of 10 bytes and a declaredLength of 100, the client is promised 100 and sees
        // the close after 10. Zero counts as declared; only a negative value means the body's own
        // size.
        const qint64 length = r.declaredLength >= 0 ? r.declaredLength : r.body.size();
        socket->write("HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reason(r.status)
            + "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(length)
            + "\r\nConnection: close\r\n" + r.headers + "\r\n" + r.body);
        // Set before the disconnect, whose signal reads it. disconnectFromHost() still sends what
        // is buffered before it closes.
        socket->setProperty("closing", true);
        socket->disconnectFromHost();
    }

    QThread m_thread;
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    HttpServer::Reply m_reply;
    QStringList m_requests;
    int m_clientDisconnects = 0;
    QList<QPointer<QTcpSocket>> m_held;
};

HttpServer::HttpServer()
    : m_worker(std::make_unique<HttpServerWorker>())
{
}

HttpServer::~HttpServer()
{
    // Runs before m_worker is destroyed, so the address is changed while the server still listens.
    // A server that never called serveAsWebSite() leaves the address alone.
    if (m_isWebSite)
        fw::setWebSiteAddress(QString());
}

QString HttpServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

quint16 HttpServer::port() const
{
    return m_worker->port();
}

void HttpServer::setReply(const Reply& reply)
{
    m_worker->setReply(reply);
}

void HttpServer::release()
{
    m_worker->release();
}

QStringList HttpServer::requests() const
{
    return m_worker->requests();
}

int HttpServer::clientDisconnects() const
{
    return m_worker->clientDisconnects();
}

void HttpServer::serveAsWebSite()
{
    fw::setWebSiteAddress(url());
    m_isWebSite = true;
}

quint16 HttpServer::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read while the probe still listens, as serverPort() gives 0 after close().
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace support

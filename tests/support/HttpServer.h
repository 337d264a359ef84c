// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace support {

class HttpServerWorker;

//! A small HTTP/1.1 server on 127.0.0.1, on a free port, in a thread of its own (so it
//! answers while the test waits on another process). Every request gets the reply set
//! last; the connection closes after it.
class HttpServer
{
public:
    enum class Mode {
        Answer, //!< the status, the headers and the body
        NeverAnswer, //!< reads the request and sends nothing
        EndlessBody, //!< a 200 whose body never ends (no length; stops at 256 MiB)
        Hold, //!< sends nothing until release(), then answers
    };
    struct Reply
    {
        int status = 200;
        QByteArray body;
        Mode mode = Mode::Answer;
        //! The Content-Length sent, when it is not the body's: a larger one and a close
        //! cut the body off.
        qint64 declaredLength = -1;
        //! Further header lines, each ending in CR LF ("Content-Encoding: gzip\r\n").
        QByteArray headers = QByteArray();
    };

    HttpServer();
    ~HttpServer();

    //! "http://127.0.0.1:PORT", the form of a web-site address.
    QString url() const;
    quint16 port() const;
    void setReply(const Reply& reply);
    //! Answers the requests held so far.
    void release();

    //! Requests whose head arrived, as "GET /path".
    QStringList requests() const;
    //! Connections the client closed before the server did.
    int clientDisconnects() const;

    //! Points the program's web-site address here, for as long as the server lives.
    void serveAsWebSite();

    //! A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

private:
    std::unique_ptr<HttpServerWorker> m_worker;
    bool m_isWebSite = false;
};

} // namespace support

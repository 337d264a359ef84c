// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/InternetHeaders.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace fw {

class Timer;

//! An asynchronous HTTP client. Every request ends in exactly one event on the event
//! loop: PageReceived when the server answered, whatever the HTTP status, or Error with
//! one of the codes below. A socket that belongs to a closed window raises nothing more.
class HTTPSocket : public QObject
{
    Q_OBJECT
public:
    //! The failure codes, stable numbers that messages show to users.
    enum ErrorCode {
        ConnectionRefused = 1,
        ConnectionClosed = 2,
        HostNotFound = 3,
        TimedOut = 4,
        SecureConnectionFailed = 5,
        NetworkUnreachable = 6,
        TooManyRedirects = 7,
        InsecureRedirect = 8,
        ProxyFailed = 9,
        ContentTooLarge = 10,
        UnsupportedAddress = 11,
        ProtocolFailed = 12,
        Cancelled = 13,
        //! A body that could not be decoded as its Content-Encoding says (with a status below 400).
        ContentUnreadable = 14,
        OtherFailure = 99,
    };

    //! A request that has no complete reply within this time fails with TimedOut.
    static constexpr int TimeoutMs = 30000;
    //! A reply whose body is larger fails with ContentTooLarge; it is never read whole.
    static constexpr qint64 MaxContentBytes = 1024 * 1024;

    explicit HTTPSocket(QObject* owner = nullptr);
    ~HTTPSocket() override;

    //! Sends a GET of an http or https address. A request still in flight is dropped.
    void Get(const QString& url);

Q_SIGNALS:
    void PageReceived(fw::HTTPSocket* socket, const QString& url, int httpStatus, const fw::InternetHeaders& headers,
        const QString& content);
    void Error(fw::HTTPSocket* socket, int code);

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void fail(int code);
    void drop();
    bool ownerClosed() const;

    QNetworkAccessManager* m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    Timer* m_timeout = nullptr;
    QString m_url;
    QByteArray m_body;
};

} // namespace fw

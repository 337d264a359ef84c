// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/HTTPSocket.h"

#include "framework/Timer.h"
#include "framework/Window.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace fw {

namespace {

// Every failure of Qt's network layer, as the socket's own code (see ErrorCode):
//    1 ConnectionRefused       ConnectionRefusedError
//    2 ConnectionClosed        RemoteHostClosedError (also mid-reply: a cut-off body)
//    3 HostNotFound            HostNotFoundError
//    4 TimedOut                TimeoutError, and no complete reply within TimeoutMs
//    5 SecureConnectionFailed  SslHandshakeFailedError
//    6 NetworkUnreachable      TemporaryNetworkFailureError, NetworkSessionFailedError,
//                              BackgroundRequestNotAllowedError
//    7 TooManyRedirects        TooManyRedirectsError
//    8 InsecureRedirect        InsecureRedirectError
//    9 ProxyFailed             ProxyConnectionRefusedError, ProxyConnectionClosedError,
//                              ProxyNotFoundError, ProxyTimeoutError,
//                              ProxyAuthenticationRequiredError, UnknownProxyError
//   10 ContentTooLarge         a body over MaxContentBytes (announced or received)
//   11 UnsupportedAddress      not an http or https address; ProtocolUnknownError
//   12 ProtocolFailed          ProtocolFailure, ProtocolInvalidOperationError
//   13 Cancelled               OperationCanceledError (never for a socket we dropped)
//   14 ContentUnreadable       a content or server error of a reply whose status is below
//                              400: a body that does not decode as its Content-Encoding says
//   99 OtherFailure            UnknownNetworkError, and the content and server errors of a
//                              reply that carried no HTTP status
// A reply that carried an HTTP status of 400 or more is no failure of the socket:
// PageReceived gets it, 404 and 500 included.
int codeFor(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return HTTPSocket::ConnectionRefused;
    case QNetworkReply::RemoteHostClosedError:
        return HTTPSocket::ConnectionClosed;
    case QNetworkReply::HostNotFoundError:
        return HTTPSocket::HostNotFound;
    case QNetworkReply::TimeoutError:
        return HTTPSocket::TimedOut;
    case QNetworkReply::SslHandshakeFailedError:
        return HTTPSocket::SecureConnectionFailed;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return HTTPSocket::NetworkUnreachable;
    case QNetworkReply::TooManyRedirectsError:
        return HTTPSocket::TooManyRedirects;
    case QNetworkReply::InsecureRedirectError:
        return HTTPSocket::InsecureRedirect;
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return HTTPSocket::ProxyFailed;
    case QNetworkReply::ProtocolUnknownError:
        return HTTPSocket::UnsupportedAddress;
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
        return HTTPSocket::ProtocolFailed;
    case QNetworkReply::OperationCanceledError:
        return HTTPSocket::Cancelled;
    default:
        return HTTPSocket::OtherFailure;
    }
}

// The errors Qt raises for a complete reply with a status of 400 or more.
bool isStatusError(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

} // namespace

HTTPSocket::HTTPSocket(QObject* owner)
    : QObject(owner)
    , m_manager(new QNetworkAccessManager(this))
    , m_timeout(new Timer(this))
{
    m_timeout->setMode(0);
    m_timeout->setPeriod(TimeoutMs);
    connect(m_timeout, &Timer::Action, this, [this] { fail(TimedOut); });
}

HTTPSocket::~HTTPSocket()
{
    drop();
}

void HTTPSocket::Get(const QString& url)
{
    drop();
    m_url = url;
    m_body.clear();
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Asynchronous like every other outcome: the caller's handlers never run inside Get.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!ownerClosed())
                    Q_EMIT Error(this, UnsupportedAddress);
            },
            Qt::QueuedConnection);
        return;
    }
    m_reply = m_manager->get(QNetworkRequest(address));
    // Qt keeps reading into its own buffer unless told not to: this bounds what an endless
    // body can take before we see it.
    m_reply->setReadBufferSize(64 * 1024);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HTTPSocket::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &HTTPSocket::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &HTTPSocket::onFinished);
    m_timeout->setMode(1);
}

void HTTPSocket::onMetaData()
{
    if (!m_reply)
        return;
    if (ownerClosed()) {
        drop();
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > MaxContentBytes)
        fail(ContentTooLarge);
}

void HTTPSocket::onReadyRead()
{
    if (!m_reply)
        return;
    if (ownerClosed()) {
        drop();
        return;
    }
    m_body += m_reply->read(MaxContentBytes + 1 - m_body.size());
    if (m_body.size() > MaxContentBytes)
        fail(ContentTooLarge);
}

void HTTPSocket::onFinished()
{
    if (!m_reply)
        return;
    if (ownerClosed()) {
        drop();
        return;
    }
    QNetworkReply* reply = m_reply;
    m_body += reply->read(MaxContentBytes + 1 - m_body.size());
    if (m_body.size() > MaxContentBytes || reply->bytesAvailable() > 0) {
        fail(ContentTooLarge);
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    // Qt raises content errors for a body it could not decode too (a gzip that is none),
    // with the status still 200: only a real error status makes such an error a page.
    const bool errorPage = status.isValid() && status.toInt() >= 400 && isStatusError(error);
    if (!status.isValid() || (error != QNetworkReply::NoError && !errorPage)) {
        fail(isStatusError(error) && status.isValid() ? ContentUnreadable : codeFor(error));
        return;
    }
    const InternetHeaders headers(reply->rawHeaderPairs());
    const QString content = QString::fromUtf8(m_body);
    const QString url = m_url;
    drop();
    if (!ownerClosed())
        Q_EMIT PageReceived(this, url, status.toInt(), headers, content);
}

void HTTPSocket::fail(int code)
{
    drop();
    if (!ownerClosed())
        Q_EMIT Error(this, code);
}

// Forgets the request in flight: its connection is closed and it raises nothing.
void HTTPSocket::drop()
{
    m_timeout->setMode(0);
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_body.clear();
}

bool HTTPSocket::ownerClosed() const
{
    const auto* window = qobject_cast<const Window*>(parent());
    return window && !window->isLive();
}

} // namespace fw

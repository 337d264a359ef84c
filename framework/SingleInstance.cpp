// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/SingleInstance.h"

#include "framework/Application.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <memory>
#include <unistd.h>

namespace fw::SingleInstance {

namespace {

constexpr QByteArrayView kShowRequest = "show\n";
constexpr QByteArrayView kShownReply = "shown\n";
// A Unix socket's path holds at most 107 bytes and the closing zero.
constexpr qsizetype kMaxSocketPath = 107;

// claim sets these three together once it has the lock, and release clears them; after a failed
// claim all three are empty.
std::unique_ptr<QLockFile> g_lock;
QLocalServer* g_server = nullptr;
std::function<void()> g_onShow;

// The canonical path makes a folder reached through a symlink give the same key as the folder
// itself. It is empty for a path that does not exist, hence the absolute one as fallback.
QString folderKey(const QString& folderPath)
{
    const QFileInfo info(folderPath);
    const QString path = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    return QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(20));
}

// May run more than once for a socket: until a whole line has arrived it does nothing and leaves
// the socket open for the next readyRead.
void answer(QLocalSocket* socket)
{
    if (!socket->canReadLine())
        return;
    const QByteArray request = socket->readLine();
    // A program on its way out does not answer: the asking one takes over once it is gone.
    if (request == kShowRequest && !quitRequested()) {
        // The reply goes out before the handler runs, so a slow handler does not use up the asking
        // program's timeout.
        socket->write(kShownReply.data(), kShownReply.size());
        socket->flush();
        if (g_onShow)
            g_onShow();
    }
    socket->disconnectFromServer();
}

} // namespace

QString socketPath(const QString& folderPath)
{
    // For user 1000 the name takes 8 + 4 + 1 + 20 + 7 = 40 bytes, so a folder path of up to 66
    // bytes fits, with the slash between.
    const QString name = QStringLiteral("torvane-%1-%2.socket").arg(::getuid()).arg(folderKey(folderPath));
    QStringList places;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        places << runtime;
    places << QDir::tempPath() << QStringLiteral("/tmp");
    for (const QString& place : places) {
        const QString path = QDir(place).absoluteFilePath(name);
        // The limit counts encoded bytes, not characters: an accented letter takes two in UTF-8.
        if (QFile::encodeName(path).size() <= kMaxSocketPath)
            return path;
    }
    return QStringLiteral("/tmp/") + name;
}

Claim claim(const QString& folderPath, std::function<void()> onShow)
{
    release();
    auto lock = std::make_unique<QLockFile>(QDir(folderPath).absoluteFilePath(QString::fromLatin1(kLockFileName)));
    // Only an owner that is gone makes a lock stale, however old it is.
    lock->setStaleLockTime(0);
    // Does not wait. On failure nothing is kept and onShow is dropped.
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError ? Claim::Running : Claim::Unguarded;
    g_lock = std::move(lock);
    g_onShow = std::move(onShow);
    const QString path = socketPath(folderPath);
    // The lock is ours, so a socket left at that place is a dead program's.
    QLocalServer::removeServer(path);
    g_server = new QLocalServer();
    g_server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(g_server, &QLocalServer::newConnection, g_server, [] {
        while (QLocalSocket* socket = g_server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] { answer(socket); });
            // The request may have come in before readyRead was connected, so look once now.
            answer(socket);
        }
    });
    // A failed listen still counts as Held, since the lock alone keeps a second program out.
    if (!g_server->listen(path))
        qWarning("Torvane: no other start can reach this one (%s)", qPrintable(g_server->errorString()));
    return Claim::Held;
}

bool askToShow(const QString& folderPath, int timeoutMs)
{
    const QString path = socketPath(folderPath);
    // One deadline spans all attempts, each made with a new socket.
    const QDeadlineTimer deadline(timeoutMs);
    // The running program may be a moment away from listening.
    while (true) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)))) {
            socket.write(kShowRequest.data(), kShowRequest.size());
            socket.flush();
            // Ends early when the other side disconnects without a reply, as a quitting program
            // does; the outer loop then tries again until the deadline.
            while (!socket.canReadLine() && !deadline.hasExpired()
                && socket.waitForReadyRead(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)))) { }
            if (socket.canReadLine() && socket.readLine() == kShownReply)
                return true;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

void release()
{
    // The server goes before the lock: closing it removes the socket file, which after unlocking
    // could already be the next owner's.
    delete g_server;
    g_server = nullptr;
    g_onShow = nullptr;
    if (g_lock)
        g_lock->unlock();
    g_lock.reset();
}

} // namespace fw::SingleInstance

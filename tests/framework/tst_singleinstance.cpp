// SPDX-License-Identifier: GPL-3.0-or-later
// The lock that keeps a second program off a data folder: held by a live program it keeps
// the next start out, left by a dead one it is taken over, given up it is free again; and
// the socket a later start asks through, one per folder, within a socket path's limit.
#include "framework/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A program in a child process that takes the folder's lock and then waits to be killed.
pid_t holdLockInChild(const QString& folder)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        QLockFile lock(QDir(folder).absoluteFilePath(QString::fromLatin1(fw::SingleInstance::kLockFileName)));
        const char byte = lock.tryLock(0) ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
        for (;;)
            ::pause();
    }
    char byte = 0;
    const bool held = child > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
    return held ? child : -1;
}

void killChild(pid_t child)
{
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

} // namespace

class SingleInstanceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { fw::SingleInstance::release(); }
    void aLiveHolderKeepsTheNextStartOutAndAKilledOneDoesNot();
    void aReleasedLockIsFreeForTheNextStart();
    void oneSocketPerFolderWithinThePathLimit();
};

void SingleInstanceTest::aLiveHolderKeepsTheNextStartOutAndAKilledOneDoesNot()
{
    QTemporaryDir folder;
    const pid_t child = holdLockInChild(folder.path());
    QVERIFY(child > 0);
    const QString lock = folder.filePath(QString::fromLatin1(fw::SingleInstance::kLockFileName));
    const QByteArray held = QFileInfo(lock).lastModified().toString(Qt::ISODateWithMs).toLatin1();
    QCOMPARE(fw::SingleInstance::claim(folder.path(), nullptr), fw::SingleInstance::Claim::Running);
    // Turned away, the start changed nothing.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QString::fromLatin1(fw::SingleInstance::kLockFileName) });
    QCOMPARE(QFileInfo(lock).lastModified().toString(Qt::ISODateWithMs).toLatin1(), held);
    killChild(child);
    // The dead program's lock is still there, and stale.
    QVERIFY(QFileInfo::exists(lock));
    QCOMPARE(fw::SingleInstance::claim(folder.path(), nullptr), fw::SingleInstance::Claim::Held);
}

void SingleInstanceTest::aReleasedLockIsFreeForTheNextStart()
{
    QTemporaryDir folder;
    const QString lock = folder.filePath(QString::fromLatin1(fw::SingleInstance::kLockFileName));
    for (int start = 0; start < 3; ++start) {
        QCOMPARE(fw::SingleInstance::claim(folder.path(), nullptr), fw::SingleInstance::Claim::Held);
        QVERIFY(QFileInfo::exists(lock));
        fw::SingleInstance::release();
        QVERIFY(!QFileInfo::exists(lock));
    }
    // Another process can take it too, once this one gave it up.
    const pid_t child = holdLockInChild(folder.path());
    QVERIFY(child > 0);
    killChild(child);
    // A folder where no file can be made leaves the start unguarded.
    QCOMPARE(fw::SingleInstance::claim(folder.filePath(QStringLiteral("missing")), nullptr),
        fw::SingleInstance::Claim::Unguarded);
}

void SingleInstanceTest::oneSocketPerFolderWithinThePathLimit()
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QTemporaryDir data;
    const QString a = data.filePath(QStringLiteral("a"));
    const QString b = data.filePath(QStringLiteral("b"));
    QVERIFY(QDir().mkdir(a) && QDir().mkdir(b));
    QVERIFY(QFile::link(a, data.filePath(QStringLiteral("link"))));
    const QString socket = fw::SingleInstance::socketPath(a);
    QVERIFY2(socket.startsWith(runtime.path() + QLatin1Char('/')), qPrintable(socket));
    QCOMPARE(fw::SingleInstance::socketPath(a + QLatin1Char('/')), socket);
    QCOMPARE(fw::SingleInstance::socketPath(data.filePath(QStringLiteral("link"))), socket);
    QVERIFY(fw::SingleInstance::socketPath(b) != socket);
    // Never inside the data folder.
    QVERIFY(!socket.startsWith(a));

    // A runtime folder too deep for a socket's path: somewhere shorter, still one per folder.
    QString deep = runtime.path();
    while (deep.size() < 120)
        deep += QStringLiteral("/deeper");
    QVERIFY(QDir().mkpath(deep));
    qputenv("XDG_RUNTIME_DIR", deep.toUtf8());
    const QString fallback = fw::SingleInstance::socketPath(a);
    QVERIFY2(QFile::encodeName(fallback).size() <= 107, qPrintable(fallback));
    QVERIFY(fw::SingleInstance::socketPath(b) != fallback);
    qunsetenv("XDG_RUNTIME_DIR");
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"

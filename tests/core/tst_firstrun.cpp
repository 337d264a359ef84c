// SPDX-License-Identifier: GPL-3.0-or-later
// The first run makes the data folder with its index whole or not at all: a start killed
// at any step of it, or one that finds the disk full, is followed by a normal start.
#include "core/Module1.h"
#include "core/Window1.h"
#include "framework/Listbox.h"
#include "tests/support/Harness.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using Step = Module1::FirstRunStepDone;
Q_DECLARE_METATYPE(Step)

namespace {

Step g_killAt;

void killAtStep(Step step)
{
    if (step == g_killAt)
        raise(SIGKILL);
}

// The first run in a child process that dies by SIGKILL right after the step.
bool firstRunKilledAfter(Step step)
{
    g_killAt = step;
    const pid_t child = fork();
    if (child == 0) {
        Module1::FirstRunStep = &killAtStep;
        Module1::CheckFolder();
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

class FirstRunTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedAtEachStepThenStartsNormally_data();
    void killedAtEachStepThenStartsNormally();
    void fullDiskLeavesNoFolder();

private:
    void checkNormalStart(support::Harness& h);
};

void FirstRunTest::checkNormalStart(support::Harness& h)
{
    h.start();
    QCOMPARE(h.config.readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids"));
    fw::Listbox* tests = Window1()->Tests();
    QCOMPARE(tests->ListCount(), 1);
    QCOMPARE(tests->Cell(0, 0), QStringLiteral("Bridge Bids"));
    // Nothing of the dead run is left beside the folder.
    QCOMPARE(QDir(h.config.configPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { "Torvane" });
    QCOMPARE(QDir(h.config.dataPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { "testindex.txt" });
}

void FirstRunTest::killedAtEachStepThenStartsNormally_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("folderLeft");
    QTest::newRow("folder_made") << Step::FolderMade << false;
    QTest::newRow("index_written") << Step::IndexWritten << false;
    QTest::newRow("index_closed") << Step::IndexClosed << false;
    QTest::newRow("folder_in_place") << Step::FolderInPlace << true;
}

void FirstRunTest::killedAtEachStepThenStartsNormally()
{
    QFETCH(Step, step);
    QFETCH(bool, folderLeft);
    support::Harness h;
    QVERIFY(firstRunKilledAfter(step));
    QCOMPARE(QFileInfo::exists(h.config.dataPath()), folderLeft);
    if (folderLeft)
        QCOMPARE(h.config.readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids"));
    checkNormalStart(h);
}

void FirstRunTest::fullDiskLeavesNoFolder()
{
    support::Harness h;
    // A file-size limit makes the index's write fail, for root too, as a full disk would.
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 4;
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    Module1::CheckFolder();
    setrlimit(RLIMIT_FSIZE, &old);
    QVERIFY(!QFileInfo::exists(h.config.dataPath()));
    QVERIFY(QDir(h.config.configPath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    checkNormalStart(h);
}

QTEST_MAIN(FirstRunTest)
#include "tst_firstrun.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// One program per user and data folder (under openbox, from scripts/desktop-session.sh
// --wm): a second start brings the running program's control panel back to the front and
// ends with 0, touching no file; a program killed outright does not keep the next one out.
#include "tests/support/Desktop.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <csignal>

using support::Desktop;

namespace {

constexpr int kPanelHeight = 323;
const QString kPanel = QStringLiteral("Torvane Control Panel");

// Where the panel's content is on the screen. (xdotool counts the window manager's frame
// twice in a window's position; xwininfo does not.)
QRect panelContentOnScreen(quint32 panel)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(panel) });
    xwininfo.waitForFinished(10000);
    QRect g;
    for (const QString& line : QString::fromUtf8(xwininfo.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int v = line.section(QLatin1Char(':'), 1).trimmed().toInt();
        if (line.contains(QLatin1String("Absolute upper-left X")))
            g.moveLeft(v);
        else if (line.contains(QLatin1String("Absolute upper-left Y")))
            g.moveTop(v);
        else if (line.trimmed().startsWith(QLatin1String("Width:")))
            g.setWidth(v);
        else if (line.trimmed().startsWith(QLatin1String("Height:")))
            g.setHeight(v);
    }
    return QRect(g.x(), g.bottom() - kPanelHeight + 1, g.width(), kPanelHeight);
}

//! Clicks a control of the panel and waits until the click shows there.
bool clickAndSeeIt(quint32 panel, const QRect& control)
{
    const QRect content = panelContentOnScreen(panel);
    const QRect onScreen = control.translated(content.topLeft());
    const QImage before = Desktop::screenshot().copy(onScreen);
    Desktop::xdotool({ QStringLiteral("mousemove"), QString::number(onScreen.x() + 8),
        QString::number(onScreen.center().y()), QStringLiteral("click"), QStringLiteral("1") });
    return QTest::qWaitFor([&] { return Desktop::screenshot().copy(onScreen) != before; }, 10000);
}

//! Every entry of the data folder with its size and time, hidden ones included.
QStringList folderState(const QString& path)
{
    QStringList state;
    const QFileInfoList entries
        = QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : entries)
        state << QStringLiteral("%1 %2 %3")
                     .arg(info.fileName())
                     .arg(info.size())
                     .arg(info.lastModified().toMSecsSinceEpoch());
    return state;
}

int panelsOnScreen()
{
    QString out;
    Desktop::xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                         QLatin1Char('^') + kPanel + QLatin1Char('$') },
        &out);
    return static_cast<int>(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

quint32 startUp(Desktop& program)
{
    if (!program.startProgram())
        return 0;
    const quint32 panel = Desktop::findWindow(kPanel);
    if (!panel || !QTest::qWaitFor([] { return Desktop::activeWindowName() == kPanel; }, 10000))
        return 0;
    return panel;
}

} // namespace

class SingleInstanceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void aSecondStartBringsThePanelBackAndEnds();
    void aKilledProgramDoesNotKeepTheNextOneOut();
};

void SingleInstanceTest::initTestCase()
{
    QVERIFY2(qEnvironmentVariable("TORVANE_SESSION_WM") == QLatin1String("yes"),
        "run inside scripts/desktop-session.sh --wm");
}

void SingleInstanceTest::aSecondStartBringsThePanelBackAndEnds()
{
    Desktop first;
    first.writeData("testindex.txt", "Bridge Bids\n");
    first.writeData("torvane.txt",
        "#Window1Position 100,120\n#MyMode See\n#SpeakingRate 180\n#ThisInterval 60000\n#MyLaser False\n"
        "#MyShuffle True\n");
    const quint32 panel = startUp(first);
    QVERIFY(panel);
    // A change that only the first program knows of: See/Hear.
    QVERIFY(clickAndSeeIt(panel, QRect(172, 59, 61, 32)));
    QVERIFY(Desktop::xdotool({ QStringLiteral("windowminimize"), QString::number(panel) }));
    QVERIFY(Desktop::waitFor([] { return panelsOnScreen() == 0; }));
    const QStringList before = folderState(first.dataPath());

    Desktop second;
    second.setEnv(QStringLiteral("XDG_CONFIG_HOME"), first.configPath());
    QVERIFY(second.startProgram());
    QCOMPARE(second.waitForExit(15000), 0);
    // The first program's panel is back, in front and active; there is only the one.
    QVERIFY(Desktop::waitFor([] { return panelsOnScreen() == 1 && Desktop::activeWindowName() == kPanel; }));
    QCOMPARE(Desktop::findWindow(kPanel, 0), panel);
    Desktop::saveScreenshot(QStringLiteral("singleinstance-panel-back"));
    QCOMPARE(folderState(first.dataPath()), before);
    QCOMPARE(first.process().state(), QProcess::Running);

    QVERIFY(::kill(static_cast<pid_t>(first.process().processId()), SIGTERM) == 0);
    QCOMPARE(first.waitForExit(), 0);
    QVERIFY2(first.readData("torvane.txt").contains("#MyMode SeeHear\n"), first.readData("torvane.txt").constData());
}

void SingleInstanceTest::aKilledProgramDoesNotKeepTheNextOneOut()
{
    Desktop first;
    first.writeData("testindex.txt", "Bridge Bids\n");
    first.writeData("torvane.txt", "#MyMode See\n");
    QVERIFY(startUp(first));
    first.process().kill();
    QCOMPARE(first.waitForExit(), -1);
    QVERIFY(Desktop::waitForWindowGone(kPanel));
    // The dead program's lock is still there.
    QVERIFY(!QDir(first.dataPath()).entryList({ QStringLiteral("*.lock") }, QDir::Files | QDir::Hidden).isEmpty());

    Desktop next;
    next.setEnv(QStringLiteral("XDG_CONFIG_HOME"), first.configPath());
    const quint32 panel = startUp(next);
    QVERIFY(panel);
    QCOMPARE(next.process().state(), QProcess::Running);
    QVERIFY(clickAndSeeIt(panel, QRect(172, 59, 61, 32)));
    QVERIFY(::kill(static_cast<pid_t>(next.process().processId()), SIGTERM) == 0);
    QCOMPARE(next.waitForExit(), 0);
    QVERIFY(first.readData("torvane.txt").contains("#MyMode SeeHear\n"));
}

QTEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"

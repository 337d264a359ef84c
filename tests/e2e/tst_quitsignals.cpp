// SPDX-License-Identifier: GPL-3.0-or-later
// Ended from outside (a logout, kill, Ctrl+C in its terminal), the program quits as its own
// Quit does: the control panel closes, the settings are saved, the exit code is 0.
#include "tests/support/Desktop.h"

#include <QTest>
#include <csignal>

using support::Desktop;

namespace {

constexpr int kPanelHeight = 323;

//! The panel's content as it is on the screen.
QImage panelContent(quint32 panel)
{
    const QRect g = Desktop::windowGeometry(panel);
    return Desktop::screenshot().copy(QRect(g.x(), g.bottom() - kPanelHeight + 1, g.width(), kPanelHeight));
}

//! Clicks a control of the panel and waits until the click shows there.
bool clickAndSeeIt(quint32 panel, const QRect& control)
{
    const QImage before = panelContent(panel).copy(control);
    Desktop::clickContent(panel, kPanelHeight, control.x() + 8, control.center().y());
    return QTest::qWaitFor([&] { return panelContent(panel).copy(control) != before; }, 10000);
}

} // namespace

class QuitSignalsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachSignalSavesTheSettingsAndEndsWithZero_data();
    void eachSignalSavesTheSettingsAndEndsWithZero();
    void aHangupIgnoredFromTheStartStaysIgnored();

private:
    //! Starts the program, returns its control panel once start-up is over.
    quint32 startUp(Desktop& program);
};

quint32 QuitSignalsTest::startUp(Desktop& program)
{
    program.writeData("testindex.txt", "Bridge Bids\n");
    program.writeData("torvane.txt",
        "#Window1Position 100,120\n#MyMode See\n#SpeakingRate 180\n#ThisInterval 60000\n#MyLaser False\n"
        "#MyShuffle True\n");
    if (!program.startProgram())
        return 0;
    if (qEnvironmentVariable("TORVANE_SESSION_AUDIO") == QLatin1String("no")) {
        const quint32 box = Desktop::findWindow(QStringLiteral("Torvane"));
        Desktop::xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(box),
            QStringLiteral("key"), QStringLiteral("Return") });
    }
    const quint32 panel = Desktop::findWindow(QStringLiteral("Torvane Control Panel"));
    // Start-up is over once the panel sits where it was left and the heart is in the tray.
    if (!panel
        || !QTest::qWaitFor([panel] { return Desktop::windowGeometry(panel).topLeft() == QPoint(120, 100); }, 10000)
        || !QTest::qWaitFor(Desktop::heartInTheTray, 10000))
        return 0;
    return panel;
}

void QuitSignalsTest::eachSignalSavesTheSettingsAndEndsWithZero_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void QuitSignalsTest::eachSignalSavesTheSettingsAndEndsWithZero()
{
    QFETCH(int, signal);
    Desktop program;
    const quint32 panel = startUp(program);
    QVERIFY(panel);

    // See/Hear, Laser on and Shuffle off, each seen on the screen before the next.
    QVERIFY(clickAndSeeIt(panel, QRect(172, 59, 61, 32)));
    QVERIFY(clickAndSeeIt(panel, QRect(156, 102, 59, 20)));
    QVERIFY(clickAndSeeIt(panel, QRect(215, 102, 38, 20)));

    QVERIFY(::kill(static_cast<pid_t>(program.process().processId()), signal) == 0);
    QCOMPARE(program.waitForExit(), 0);
    const QByteArray prefs = program.readData("torvane.txt");
    QVERIFY2(prefs.contains("#MyMode SeeHear\n") && prefs.contains("#MyLaser True\n")
            && prefs.contains("#MyShuffle False\n"),
        prefs.constData());
    QTRY_VERIFY_WITH_TIMEOUT(!Desktop::heartInTheTray(), 10000);
}

// Started under nohup, a hangup is not the program's to act on.
void QuitSignalsTest::aHangupIgnoredFromTheStartStaysIgnored()
{
    Desktop program;
    program.process().setChildProcessModifier([] { std::signal(SIGHUP, SIG_IGN); });
    const quint32 panel = startUp(program);
    QVERIFY(panel);
    QVERIFY(::kill(static_cast<pid_t>(program.process().processId()), SIGHUP) == 0);
    // Still there after the hangup: a click later still shows.
    QVERIFY(clickAndSeeIt(panel, QRect(172, 59, 61, 32)));
    QCOMPARE(Desktop::findWindow(QStringLiteral("Torvane Control Panel"), 0), panel);
    QCOMPARE(program.process().state(), QProcess::Running);
    QVERIFY(::kill(static_cast<pid_t>(program.process().processId()), SIGTERM) == 0);
    QCOMPARE(program.waitForExit(), 0);
    QVERIFY(program.readData("torvane.txt").contains("#MyMode SeeHear\n"));
}

QTEST_MAIN(QuitSignalsTest)
#include "tst_quitsignals.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The main road as a user walks it, on a real X server with a compositor, a tray and a
// sound server: the program is started as its own process and driven with the mouse and
// the keyboard; the screen is read back from the X server.
#include "tests/support/Desktop.h"
#include "tests/support/FilmPixels.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <functional>

using namespace support::FilmPixels;

namespace {

using support::Desktop;

constexpr int kPanelHeight = 323;

// Clicks a point of the control panel given in its content coordinates.
void clickPanel(quint32 window, int x, int y)
{
    Desktop::clickContent(window, kPanelHeight, x, y);
}

void key(const char* name)
{
    Desktop::xdotool({ "key", QString::fromLatin1(name) });
}

bool waitFor(const std::function<bool()>& pred, int ms = 10000)
{
    return Desktop::waitFor(pred, ms);
}

//! Start-up is over once the panel sits where it was left and the heart, made last, shows.
bool startedUp(quint32 panel, QPoint where)
{
    return waitFor([&] { return Desktop::windowGeometry(panel).topLeft() == where; })
        && waitFor(Desktop::heartInTheTray);
}

// The heart's menu: a right click on the tray icon opens it, the keys pick an entry once
// it is on the screen.
bool chooseHeartEntry(const Desktop& program, int index)
{
    QString trayer;
    Desktop::xdotool({ "search", "--class", "trayer" }, &trayer);
    const QRect g = Desktop::windowGeometry(trayer.split('\n').last().toUInt());
    if (!waitFor([&] { return program.visibleMenu() == 0; }))
        return false;
    // Two clicks on the heart within the double-click interval would be a double click,
    // which opens no menu.
    static QElapsedTimer sinceLastClick;
    const int gap = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
    if (sinceLastClick.isValid() && sinceLastClick.elapsed() < gap)
        QTest::qWait(gap - static_cast<int>(sinceLastClick.elapsed()));
    Desktop::xdotool({ "mousemove", QString::number(g.right() - 11), QString::number(g.center().y()), "click", "3" });
    sinceLastClick.start();
    if (!waitFor([&] { return program.visibleMenu() != 0; }))
        return false;
    for (int i = 0; i <= index; ++i)
        key("Down");
    key("Return");
    return true;
}

// Recordings are raw samples, which can be read while they grow (a WAVE file's header
// gives no length until the recorder ends).
const QStringList kRecordFormat { "--format=s16le", "--rate=44100", "--channels=1" };

double recordedRms(const QString& raw)
{
    QProcess sox;
    sox.start("sox", { "-t", "raw", "-e", "signed", "-b", "16", "-r", "44100", "-c", "1", raw, "-n", "stat" });
    sox.waitForFinished(10000);
    const QString out = QString::fromUtf8(sox.readAllStandardError());
    for (const QString& line : out.split('\n')) {
        if (line.startsWith("RMS     amplitude:"))
            return line.section(':', 1).trimmed().toDouble();
    }
    return -1;
}

} // namespace

class MainRoadTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aPracticeFromStartToQuit();
    void withoutASoundServerItPractisesSilently();
};

void MainRoadTest::aPracticeFromStartToQuit()
{
    support::Desktop desktop;
    // A short interval keeps the walk quick; See/Hear mode speaks every new question.
    desktop.writeData("testindex.txt", "Bridge Bids\n");
    desktop.writeData("torvane.txt",
        "#Window1Position 100,120\n#MyMode SeeHear\n#SpeakingRate 180\n"
        "#ThisInterval 3000\n#MyLaser True\n#MyShuffle False\n");
    QVERIFY(desktop.startProgram());
    // Without a sound server the program says so first, and practises silently.
    const bool sound = qEnvironmentVariable("TORVANE_SESSION_AUDIO") != QLatin1String("no");
    if (!sound) {
        const quint32 notice = Desktop::findWindow("Torvane");
        QVERIFY(notice);
        QVERIFY(Desktop::xdotool({ "windowfocus", "--sync", QString::number(notice), "key", "Return" }));
    }
    const quint32 panel = support::Desktop::findWindow("Torvane Control Panel");
    QVERIFY(panel);
    QVERIFY(startedUp(panel, QPoint(120, 100)));
    // With no window manager in the private desktop, nothing hands the keyboard back to the
    // panel once the notice has gone: do it as a window manager would.
    if (!sound)
        QVERIFY(Desktop::xdotool({ "windowfocus", "--sync", QString::number(panel) }));

    // Nothing covers the desktop after start-up, and the panel keeps the keyboard.
    QImage shot = support::Desktop::screenshot();
    support::Desktop::saveScreenshot("mainroad-1-started");
    QCOMPARE(filmCorners(shot), 0);
    QString focus;
    QVERIFY(waitFor([&] {
        support::Desktop::xdotool({ "getwindowfocus", "getwindowname" }, &focus);
        return focus == QLatin1String("Torvane Control Panel");
    }));

    // Choose "Bridge Bids" and press Start, recording what the program plays.
    clickPanel(panel, 40, 45);
    // A folder of its own: other desktop sessions may run this suite at the same time.
    QTemporaryDir recordings;
    const QString raw = recordings.filePath("mainroad.raw");
    QProcess recorder;
    if (sound) {
        recorder.start("parecord",
            QStringList { "--device=nullsink.monitor", "--latency-msec=20", "--file-format=raw" } + kRecordFormat
                + QStringList { raw });
        QVERIFY(recorder.waitForStarted());
        // Recording once the file grows.
        QVERIFY(waitFor([&] { return QFileInfo(raw).size() > 0; }));
    }
    clickPanel(panel, 60, 293);
    QVERIFY(waitFor([] { return filmCorners(support::Desktop::screenshot()) == 4; }));
    // Heard once the sound reaches the recording, however long a busy machine takes.
    if (sound)
        QVERIFY2(waitFor([&] { return recordedRms(raw) > 0.005; }, 10000), "the question was not heard");
    recorder.terminate();
    recorder.waitForFinished(5000);
    shot = support::Desktop::screenshot();
    support::Desktop::saveScreenshot("mainroad-2-question");
    const int question = textPixels(shot);
    QVERIFY2(question > 200, qPrintable(QString::number(question)));

    // Right arrow: the answer. The keys rest for a second, then the left arrow brings the
    // question back: pressed until it does.
    key("Right");
    QVERIFY(waitFor([&] { return qAbs(textPixels(support::Desktop::screenshot()) - question) > 20; }));
    support::Desktop::saveScreenshot("mainroad-3-answer");
    QVERIFY(waitFor([&] {
        key("Left");
        return waitFor([&] { return qAbs(textPixels(support::Desktop::screenshot()) - question) < 20; }, 300);
    }));

    // Down arrow puts the card away; the next one comes back after the interval.
    key("Down");
    QVERIFY(waitFor([] { return filmCorners(support::Desktop::screenshot()) == 0; }));
    support::Desktop::saveScreenshot("mainroad-4-waiting");
    QVERIFY(waitFor([] { return filmCorners(support::Desktop::screenshot()) == 4; }));
    QVERIFY(qAbs(textPixels(support::Desktop::screenshot()) - question) > 20);
    support::Desktop::saveScreenshot("mainroad-5-next");

    // The heart's snooze hides the card.
    QVERIFY(chooseHeartEntry(desktop, 0));
    QVERIFY(waitFor([] { return filmCorners(support::Desktop::screenshot()) == 0; }));
    support::Desktop::saveScreenshot("mainroad-6-snoozed");

    // The heart's quit saves the preferences and ends the program.
    QVERIFY(chooseHeartEntry(desktop, 1));
    QCOMPARE(desktop.waitForExit(), 0);
    const QByteArray prefs = desktop.readData("torvane.txt");
    QCOMPARE(prefs.count('\n'), 6);
    QVERIFY(prefs.contains("#MyMode SeeHear\n#SpeakingRate 180\n#ThisInterval 3000\n"));
}

void MainRoadTest::withoutASoundServerItPractisesSilently()
{
    support::Desktop desktop;
    desktop.setEnv("PULSE_SERVER", "unix:/nonexistent/pulse");
    desktop.writeData("testindex.txt", "Bridge Bids\n");
    desktop.writeData("torvane.txt", "#Window1Position 100,120\n#MyMode See\n");
    QVERIFY(desktop.startProgram());
    // One notice, then the panel.
    QString dialogs;
    QVERIFY(waitFor([&] {
        support::Desktop::xdotool({ "search", "--onlyvisible", "--name", "^Torvane$" }, &dialogs);
        return !dialogs.isEmpty();
    }));
    support::Desktop::saveScreenshot("silent-1-notice");
    QCOMPARE(dialogs.split('\n').size(), 1);
    QVERIFY(Desktop::xdotool({ "windowfocus", "--sync", dialogs, "key", "Return" }));
    const quint32 panel = support::Desktop::findWindow("Torvane Control Panel");
    QVERIFY(panel);
    QVERIFY(startedUp(panel, QPoint(120, 100)));
    clickPanel(panel, 40, 45);
    clickPanel(panel, 60, 293);
    QVERIFY(waitFor([] { return filmCorners(support::Desktop::screenshot()) == 4; }));
    QVERIFY(support::Desktop::xdotool({ "search", "--onlyvisible", "--name", "^Torvane$" }, &dialogs) == false
        || dialogs.isEmpty());
    support::Desktop::requestClose(panel);
    QCOMPARE(desktop.waitForExit(), 0);
}

QTEST_MAIN(MainRoadTest)
#include "tst_mainroad.moc"

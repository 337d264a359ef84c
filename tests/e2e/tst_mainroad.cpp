// SPDX-License-Identifier: GPL-3.0-or-later
// The main road as a user walks it, on a real X server with a compositor, a tray and a
// sound server: the program is started as its own process and driven with the mouse and
// the keyboard; the screen is read back from the X server.
#include "tests/support/Desktop.h"
#include "tests/support/FilmPixels.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

using namespace support::FilmPixels;

namespace {

struct Geometry
{
    int x = 0, y = 0, w = 0, h = 0;
};

Geometry windowGeometry(quint32 window)
{
    QString out;
    support::Desktop::xdotool({ "getwindowgeometry", "--shell", QString::number(window) }, &out);
    Geometry g;
    for (const QString& line : out.split('\n')) {
        const QString v = line.section('=', 1);
        if (line.startsWith("X="))
            g.x = v.toInt();
        else if (line.startsWith("Y="))
            g.y = v.toInt();
        else if (line.startsWith("WIDTH="))
            g.w = v.toInt();
        else if (line.startsWith("HEIGHT="))
            g.h = v.toInt();
    }
    return g;
}

// Clicks a point of the control panel given in its content coordinates.
void clickPanel(quint32 window, int x, int y)
{
    const Geometry g = windowGeometry(window);
    const int menuBar = g.h - 323;
    support::Desktop::xdotool(
        { "mousemove", QString::number(g.x + x), QString::number(g.y + menuBar + y), "click", "1" });
}

void key(const char* name)
{
    support::Desktop::xdotool({ "key", QString::fromLatin1(name) });
}

template <class Pred> bool waitFor(Pred pred, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (pred())
            return true;
        QThread::msleep(50);
    }
    return pred();
}

// The heart's menu: a right click on the tray icon opens it, the keys pick an entry.
void chooseHeartEntry(int index)
{
    QString trayer;
    support::Desktop::xdotool({ "search", "--class", "trayer" }, &trayer);
    const Geometry g = windowGeometry(trayer.split('\n').last().toUInt());
    support::Desktop::xdotool(
        { "mousemove", QString::number(g.x + g.w - 12), QString::number(g.y + g.h / 2), "click", "3" });
    QThread::msleep(400);
    for (int i = 0; i <= index; ++i)
        key("Down");
    key("Return");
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
    const quint32 panel = support::Desktop::findWindow("Torvane Control Panel");
    QVERIFY(panel);
    QThread::msleep(500);

    // Nothing covers the desktop after start-up, and the panel keeps the keyboard.
    QImage shot = support::Desktop::screenshot();
    support::Desktop::saveScreenshot("mainroad-1-started");
    QCOMPARE(filmCorners(shot), 0);
    QString focus;
    support::Desktop::xdotool({ "getwindowfocus", "getwindowname" }, &focus);
    QCOMPARE(focus, QStringLiteral("Torvane Control Panel"));

    // Choose "Bridge Bids" and press Start, recording what the program plays.
    clickPanel(panel, 40, 45);
    // A folder of its own: other desktop sessions may run this suite at the same time.
    QTemporaryDir recordings;
    const QString raw = recordings.filePath("mainroad.raw");
    QProcess recorder;
    recorder.start("parecord",
        QStringList { "--device=nullsink.monitor", "--latency-msec=20", "--file-format=raw" } + kRecordFormat
            + QStringList { raw });
    QVERIFY(recorder.waitForStarted());
    QThread::msleep(300);
    clickPanel(panel, 60, 293);
    QVERIFY(waitFor([] { return filmCorners(support::Desktop::screenshot()) == 4; }));
    // Heard once the sound reaches the recording, however long a busy machine takes.
    QVERIFY2(waitFor([&] { return recordedRms(raw) > 0.005; }, 10000), "the question was not heard");
    recorder.terminate();
    recorder.waitForFinished(5000);
    shot = support::Desktop::screenshot();
    support::Desktop::saveScreenshot("mainroad-2-question");
    const int question = textPixels(shot);
    QVERIFY2(question > 200, qPrintable(QString::number(question)));

    // Right arrow: the answer; a second later the left arrow brings the question back.
    key("Right");
    QVERIFY(waitFor([&] { return qAbs(textPixels(support::Desktop::screenshot()) - question) > 20; }));
    support::Desktop::saveScreenshot("mainroad-3-answer");
    QThread::msleep(1100);
    key("Left");
    QVERIFY(waitFor([&] { return qAbs(textPixels(support::Desktop::screenshot()) - question) < 20; }));

    // Down arrow puts the card away; the next one comes back after the interval.
    key("Down");
    QVERIFY(waitFor([] { return filmCorners(support::Desktop::screenshot()) == 0; }));
    support::Desktop::saveScreenshot("mainroad-4-waiting");
    QVERIFY(waitFor([] { return filmCorners(support::Desktop::screenshot()) == 4; }, 6000));
    QVERIFY(qAbs(textPixels(support::Desktop::screenshot()) - question) > 20);
    support::Desktop::saveScreenshot("mainroad-5-next");

    // The heart's snooze hides the card.
    chooseHeartEntry(0);
    QVERIFY(waitFor([] { return filmCorners(support::Desktop::screenshot()) == 0; }));
    support::Desktop::saveScreenshot("mainroad-6-snoozed");

    // The heart's quit saves the preferences and ends the program.
    chooseHeartEntry(1);
    QCOMPARE(desktop.waitForExit(), 0);
    const QByteArray prefs = desktop.readData("torvane.txt");
    QCOMPARE(prefs.count('\n'), 6);
    QVERIFY(prefs.contains("#MyMode SeeHear\n#SpeakingRate 180\n#ThisInterval 3000\n"));
}

void MainRoadTest::withoutASoundServerItPractisesSilently()
{
    support::Desktop desktop;
    desktop.setEnv("PULSE_SERVER", "unix:/nonexistent/pulse");
    QVERIFY(desktop.startProgram());
    // One notice, then the panel.
    QString dialogs;
    QVERIFY(waitFor([&] {
        support::Desktop::xdotool({ "search", "--onlyvisible", "--name", "^Torvane$" }, &dialogs);
        return !dialogs.isEmpty();
    }));
    support::Desktop::saveScreenshot("silent-1-notice");
    QCOMPARE(dialogs.split('\n').size(), 1);
    key("Return");
    const quint32 panel = support::Desktop::findWindow("Torvane Control Panel");
    QVERIFY(panel);
    QThread::msleep(300);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The build installed as a user installs it, `cmake --install` into a prefix of its own, and
// the installed program started on the private desktop: its control panel, its help, the
// built-in test and the laser sound from its share/torvane folder; then the prefix moved.
#include "tests/support/Desktop.h"
#include "tests/support/FilmPixels.h"
#include "tests/support/SinkRecorder.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using support::Desktop;

const QString kPanel = QStringLiteral("Torvane Control Panel");
const QString kHelp = QStringLiteral("Torvane Help");
const QString kOpening
    = QStringLiteral("Torvane was developed for users who want a software utility to test themselves on any topic.");
constexpr int kPanelHeight = 323;
constexpr int kRate = 22050;

//! Runs a program to its end; its exit code, -1 when it did not start or end in time. What
//! it printed goes to `output`.
int run(const QString& program, const QStringList& args, QString* output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return p.exitCode();
}

//! The files under a folder, relative to it, in order.
QStringList filesUnder(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

bool key(const QStringList& keys)
{
    return Desktop::xdotool(QStringList { QStringLiteral("key") } + keys);
}

bool waitForFocus(const QString& title)
{
    return Desktop::waitFor([&] {
        QString name;
        Desktop::xdotool({ "getwindowfocus", "getwindowname" }, &name);
        return name == title;
    });
}

} // namespace

class InstallTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void theUsualLayoutAndNothingElse();
    void theDesktopEntryIsValid();
    void theInstalledProgramRuns();
    void aMovedPrefixRunsFromItsNewPlace();

private:
    //! Starts the program of a prefix, opens its help and reads the opening sentence, selects
    //! the built-in test and starts it with the laser on; how long the sound it plays lasts.
    void practiseWith(const QString& prefix, qint64* soundMs);

    QTemporaryDir m_root;
    QString m_prefix;
};

void InstallTest::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_prefix = m_root.filePath(QStringLiteral("prefix"));
    QString output;
    const int code = run(qEnvironmentVariable("CMAKE_COMMAND", QStringLiteral("cmake")),
        { "--install", qEnvironmentVariable("TORVANE_BUILD_DIR"), "--prefix", m_prefix }, &output);
    QVERIFY2(code == 0, qPrintable(output));
}

// The program, its sound, its desktop entry and its icon where a Linux desktop looks for
// them; the program that only the tests use stays out.
void InstallTest::theUsualLayoutAndNothingElse()
{
    QCOMPARE(filesUnder(m_prefix),
        QStringList({ "bin/torvane", "share/applications/torvane.desktop",
            "share/icons/hicolor/scalable/apps/torvane.svg", "share/torvane/Laser.wav" }));
    QVERIFY(QFileInfo(m_prefix + "/bin/torvane").isExecutable());
    QFile installed(m_prefix + "/share/torvane/Laser.wav");
    QFile source(qEnvironmentVariable("TORVANE_SOURCE_DIR") + "/resources/Laser.wav");
    QVERIFY(installed.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
    QCOMPARE(installed.readAll(), source.readAll());
}

// The entry starts the installed program by name and shows the installed icon.
void InstallTest::theDesktopEntryIsValid()
{
    const QString entry = m_prefix + "/share/applications/torvane.desktop";
    QString output;
    const int code = run(QStringLiteral("desktop-file-validate"), { entry }, &output);
    QVERIFY2(code != -1, "needs desktop-file-validate (desktop-file-utils)");
    QVERIFY2(code == 0 && output.trimmed().isEmpty(), qPrintable(output));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    QVERIFY(lines.contains("Exec=torvane"));
    QVERIFY(lines.contains("Icon=torvane"));
}

void InstallTest::practiseWith(const QString& prefix, qint64* soundMs)
{
    Desktop desktop;
    desktop.setProgram(prefix + "/bin/torvane");
    // A new user's data folder, only with the panel out of the way of the help window (which
    // opens at the top left without a window manager), See mode and the laser on.
    desktop.writeData("testindex.txt", "Bridge Bids\n");
    desktop.writeData("torvane.txt", "#Window1Position 440,900\n#MyMode See\n#ThisInterval 60000\n#MyLaser True\n");
    QVERIFY(desktop.startProgram());
    const quint32 panel = Desktop::findWindow(kPanel);
    QVERIFY(panel);
    const QRect g = Desktop::windowGeometry(panel);
    const int menuBar = g.height() - kPanelHeight;

    // "Show Help" under "Help ", behind the bar's ">>": the help window with its text.
    int windows = desktop.visibleWindowCount();
    QVERIFY(Desktop::click(panel, g.width() - 7, menuBar / 2));
    QVERIFY(desktop.waitForMoreWindows(windows));
    windows = desktop.visibleWindowCount();
    QVERIFY(key({ "Down", "Down", "Right" }));
    QVERIFY(desktop.waitForMoreWindows(windows));
    QVERIFY(key({ "Return" }));
    const quint32 help = Desktop::findWindow(kHelp);
    QVERIFY(help);
    QVERIFY(waitForFocus(kHelp));
    QGuiApplication::clipboard()->clear();
    QVERIFY(Desktop::xdotool({ "key", "--repeat", QString::number(kOpening.size()), "--delay", "5", "shift+Right" }));
    QVERIFY(key({ "ctrl+c" }));
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), kOpening, 10000);
    Desktop::saveScreenshot("install-1-help");
    QVERIFY(Desktop::requestClose(help));
    QVERIFY(Desktop::waitForWindowGone(kHelp));
    // Without a window manager nothing hands the keyboard back to the panel: as one would.
    QVERIFY(Desktop::xdotool({ "windowfocus", "--sync", QString::number(panel) }));

    // The first row of the list is the built-in test: clicked until it shows as selected (a
    // click before the list has its rows is lost), then Start shows its first question.
    const QPoint row(g.x() + 100, g.bottom() + 1 - kPanelHeight + 43);
    QVERIFY(Desktop::waitFor([&] {
        Desktop::clickContent(panel, kPanelHeight, 100, 43);
        return Desktop::waitFor(
            [&] {
                const QRgb p = Desktop::screenshot().pixel(row);
                return qBlue(p) > qRed(p) + 60;
            },
            1000);
    }));
    support::SinkRecorder recorder;
    QVERIFY2(recorder.start(kRate), "needs the private desktop's null sink and pacat (pulseaudio-utils)");
    recorder.mark();
    Desktop::clickContent(panel, kPanelHeight, 60, 293);
    // The laser, from the file in the prefix's share/torvane: heard in full, however long
    // a busy machine takes to start it.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.heard().first >= 0, 10000);
    const support::Loudness heard = recorder.heardUntil(recorder.heard().first + recorder.frames(3000));
    QVERIFY(heard.first >= 0);
    *soundMs = recorder.ms(heard.span());
    QVERIFY(Desktop::waitFor([] { return support::FilmPixels::filmCorners(Desktop::screenshot()) == 4; }));
    QVERIFY(support::FilmPixels::textPixels(Desktop::screenshot()) > 200);
    Desktop::saveScreenshot("install-2-question");

    QVERIFY(Desktop::requestClose(panel));
    QCOMPARE(desktop.waitForExit(), 0);
}

void InstallTest::theInstalledProgramRuns()
{
    qint64 soundMs = 0;
    practiseWith(m_prefix, &soundMs);
    if (QTest::currentTestFailed())
        return;
    // Laser.wav sounds for about 350 ms.
    QVERIFY2(soundMs > 150 && soundMs < 700, qPrintable(QString::number(soundMs)));
}

// The program finds its sound relative to itself: in the moved prefix, a sound of its own
// put in place of the laser is the one played, also where the prefix still holds the
// Resources folder that older versions installed.
void InstallTest::aMovedPrefixRunsFromItsNewPlace()
{
    const QString moved = m_root.filePath(QStringLiteral("elsewhere/torvane"));
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("elsewhere"))));
    QVERIFY(QDir().rename(m_prefix, moved));
    const QString laser = moved + "/share/torvane/Laser.wav";
    QVERIFY(QDir().mkpath(moved + "/Resources"));
    QVERIFY(QFile::rename(laser, moved + "/Resources/Laser.wav"));
    QString output;
    QVERIFY2(run(QStringLiteral("sox"),
                 { "-n", "-r", QString::number(kRate), "-c", "1", "-b", "16", laser, "synth", "1.5", "sine", "440",
                     "vol", "0.5" },
                 &output)
            == 0,
        qPrintable("needs sox: " + output));
    qint64 soundMs = 0;
    practiseWith(moved, &soundMs);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(soundMs > 1300 && soundMs < 1700, qPrintable(QString::number(soundMs)));
}

QTEST_MAIN(InstallTest)
#include "tst_install.moc"

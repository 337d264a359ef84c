// SPDX-License-Identifier: GPL-3.0-or-later
// The display going away under the running program (a crashed desktop, a closed remote
// session) ends it without a crash, its settings saved as on a quit request; and without
// any display it says in one line that it needs one.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <xcb/xcb.h>

namespace {

// Runs the real program, found through TORVANE_BIN, as a child process and judges it from outside
// by its exit, its error output and the files it leaves. Each test gives it a temporary
// XDG_CONFIG_HOME and an environment that decides which display it sees. For the lost display,
// OwnXServer starts a private Xvfb, drives the panel with xdotool and reads the screen's pixels,
// so that the server can be killed at a known moment. The other two tests need no X server.
constexpr int kPanelHeight = 323;
const QString kPanel = QStringLiteral("Torvane Control Panel");

//! An X server of this test's own, which it can kill under the program.
class OwnXServer
{
public:
    // Xvfb picks a free display itself and reports it on descriptor 1, its standard output, so
    // runs side by side do not clash. With -noreset it keeps its state when the last client
    // leaves, which matters as xdotool and pixels() connect only briefly.
    bool start()
    {
        m_process.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                QStringLiteral("-noreset") });
        if (!m_process.waitForStarted(10000))
            return false;
        QByteArray number;
        // Xvfb writes the number of the display it took once it is ready.
        if (!QTest::qWaitFor(
                [&] {
                    // The number may come in pieces and each read empties the buffer, so the
                    // pieces are collected until the newline. Stopping earlier could take 9 for
                    // 99; "99\n" becomes ":99".
                    number += m_process.readAllStandardOutput();
                    return number.endsWith('\n');
                },
                10000))
            return false;
        m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        return true;
    }
    // Also runs after the test has killed the server itself, or when it never started; kill() then
    // has nothing to do.
    ~OwnXServer()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    QString display() const { return m_display; }
    QProcess& process() { return m_process; }
    //! xdotool on this display.
    bool xdotool(const QStringList& args, QString* output = nullptr) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), args);
        // A failed start, a timeout and a nonzero exit all give false and leave output untouched,
        // so callers can repeat a call until it succeeds.
        if (!p.waitForFinished(10000) || p.exitCode() != 0)
            return false;
        if (output)
            *output = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        return true;
    }
    //! The pixels of a rectangle of the screen.
    QByteArray pixels(const QRect& r) const
    {
        // Opens a connection of its own for each call. Any failure gives an empty array, which the
        // caller has to tell apart from a picture.
        xcb_connection_t* c = xcb_connect(m_display.toLatin1().constData(), nullptr);
        QByteArray bytes;
        // xcb_connect() reports failure through the connection object, so the error is asked for
        // here, and the object is released below even when it has one.
        if (c && !xcb_connection_has_error(c)) {
            // The root window's coordinates are those of the screen, so the rectangle needs no
            // translation to the program's window.
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
            xcb_get_image_reply_t* image = xcb_get_image_reply(c,
                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, static_cast<int16_t>(r.x()),
                    static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height()),
                    ~0U),
                nullptr);
            if (image) {
                // The pixel data lies inside the reply, so it is copied before the reply is freed.
                bytes = QByteArray(
                    reinterpret_cast<const char*>(xcb_get_image_data(image)), xcb_get_image_data_length(image));
                free(image);
            }
        }
        if (c)
            xcb_disconnect(c);
        return bytes;
    }

private:
    QProcess m_process;
    QString m_display;
};

// A file that cannot be opened reads as empty, which makes the caller's checks on its content
// fail.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class DisplayGoneTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theDisplayKilledUnderTheProgramSavesAndEnds();
    void noDisplaySaysSoInOneLine();
    void theOffscreenPlatformNeedsNoDisplay();
};

void DisplayGoneTest::theDisplayKilledUnderTheProgramSavesAndEnds()
{
    OwnXServer x;
    QVERIFY(x.start());
    QTemporaryDir config;
    // The folder, index and preferences are made beforehand, so this is an ordinary start with
    // known settings and not a first run.
    QVERIFY(QDir(config.path()).mkdir(QStringLiteral("Torvane")));
    const QString data = config.path() + QStringLiteral("/Torvane/");
    QFile index(data + QStringLiteral("testindex.txt"));
    QVERIFY(index.open(QIODevice::WriteOnly) && index.write("Bridge Bids\n") > 0);
    index.close();
    QFile prefs(data + QStringLiteral("torvane.txt"));
    // The position is stored as top, then left: 100,120 is expected below as X=120 and Y=100. The
    // mode starts as See, so that the click can change it.
    QVERIFY(prefs.open(QIODevice::WriteOnly)
        && prefs.write("#Window1Position 100,120\n#MyMode See\n#SpeakingRate 180\n#ThisInterval 60000\n"
                       "#MyLaser False\n#MyShuffle True\n")
            > 0);
    prefs.close();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // The authority file belongs to the desktop the test runs on, not to this private server.
    env.remove(QStringLiteral("XAUTHORITY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setProcessEnvironment(env);
    // The program's own messages appear in the test's output, which helps when it ends in an
    // unexpected way.
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(qEnvironmentVariable("TORVANE_BIN"), {});
    QVERIFY(program.waitForStarted(10000));
    QString panel;
    // The name is a pattern, anchored at both ends to match the full title only. The search is
    // repeated until the window is visible.
    QTRY_VERIFY_WITH_TIMEOUT(x.xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--name"), QLatin1Char('^') + kPanel + QLatin1Char('$') },
                                 &panel)
            && !panel.isEmpty(),
        10000);
    // The search prints one window per line; the first is used.
    panel = panel.section(QLatin1Char('\n'), 0, 0);
    // No window manager here: the panel's window is where the program put it.
    QString shell;
    QTRY_VERIFY_WITH_TIMEOUT(
        x.xdotool({ QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), panel }, &shell)
            && shell.contains(QLatin1String("X=120")) && shell.contains(QLatin1String("Y=100")),
        10000);
    int height = 0;
    for (const QString& line : shell.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("HEIGHT=")))
            height = line.mid(7).toInt();
    // See/Hear: a change that only the running program knows of, until it saves.
    const QRect seeHear(120 + 172, 100 + height - kPanelHeight + 59, 61, 32);
    const QByteArray before = x.pixels(seeHear);
    QVERIFY(!before.isEmpty());
    QVERIFY(x.xdotool({ QStringLiteral("mousemove"), QString::number(seeHear.x() + 8),
        QString::number(seeHear.center().y()), QStringLiteral("click"), QStringLiteral("1") }));
    // Waits until the control looks different, as killing the server right after the click could
    // come before the program had handled it.
    QTRY_VERIFY_WITH_TIMEOUT(x.pixels(seeHear) != before, 10000);

    x.process().kill();
    QVERIFY(program.waitForFinished(15000));
    // NormalExit means that no signal ended the program. The exit code is left open here.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    const QByteArray saved = readFile(data + QStringLiteral("torvane.txt"));
    // SeeHear was never in the file before, so it shows a save after the display was lost. The
    // rate of 180 shows that the loaded settings were kept.
    QVERIFY2(saved.contains("#MyMode SeeHear\n") && saved.contains("#SpeakingRate 180\n"), saved.constData());
}

void DisplayGoneTest::noDisplaySaysSoInOneLine()
{
    QTemporaryDir config;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, since a value inherited from the test run, such as offscreen,
    // would let the program start without a display.
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    program.setProcessEnvironment(env);
    program.start(qEnvironmentVariable("TORVANE_BIN"), {});
    QVERIFY(program.waitForFinished(15000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QByteArray said = program.readAllStandardError();
    // The whole error output is compared, so a further line, from Qt for instance, would fail the
    // test.
    QCOMPARE(said, QByteArray("Torvane needs a graphical desktop: no display is set (DISPLAY or WAYLAND_DISPLAY).\n"));
    // Nothing was made.
    QVERIFY(QDir(config.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void DisplayGoneTest::theOffscreenPlatformNeedsNoDisplay()
{
    QTemporaryDir config;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    program.setProcessEnvironment(env);
    program.start(qEnvironmentVariable("TORVANE_BIN"), {});
    QVERIFY(program.waitForStarted(10000));
    // A second start is answered once the first one runs its event loop.
    QProcess second;
    // The same environment means the same configuration folder, which is what makes this a second
    // start of the same program.
    second.setProcessEnvironment(env);
    // The folder starts out empty, so the index appearing shows that the first start has got as
    // far as making its data.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(config.path() + QStringLiteral("/Torvane/testindex.txt")), 15000);
    second.start(qEnvironmentVariable("TORVANE_BIN"), {});
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(second.readAllStandardError().isEmpty());
    // The second start ends by itself, silently and with code 0, while the first must carry on.
    QCOMPARE(program.state(), QProcess::Running);
    // terminate() sends SIGTERM, which the program must take as a request to quit: it ends with
    // code 0 and writes its settings file.
    program.terminate();
    QVERIFY(program.waitForFinished(15000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(QFile::exists(config.path() + QStringLiteral("/Torvane/torvane.txt")));
}

QTEST_MAIN(DisplayGoneTest)
#include "tst_displaygone.moc"

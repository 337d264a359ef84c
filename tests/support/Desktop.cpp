// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/Desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>
#include <cstring>
#include <xcb/xcb.h>

namespace support {

// Runs the program as a child process with its own settings folder, and watches and drives the X
// desktop from outside through xdotool, short xcb connections and screen grabs. Files and
// environment are put in place first, then startProgram() hands them over, and waitForExit() or
// the destructor ends the run. findWindow() gives the window number that the click, geometry and
// close calls take. The desktop changes in its own time, so the waiting calls look again every 50
// ms until a limit.
Desktop::Desktop()
    : m_env(QProcessEnvironment::systemEnvironment())
{
    // Keeps the child's settings and data in this object's own folder, apart from those of the
    // user running the tests.
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The child's error output appears in the test's own.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

Desktop::~Desktop()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Ends the child without asking. A test that wants an orderly exit has to close the window
        // and call waitForExit() before the object goes.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void Desktop::setEnv(const QString& name, const QString& value)
{
    m_env.insert(name, value);
}

void Desktop::unsetEnv(const QString& name)
{
    m_env.remove(name);
}

bool Desktop::startProgram()
{
    // The environment is copied at this point, so setEnv() and unsetEnv() have no effect on a
    // child already running.
    m_process.setProcessEnvironment(m_env);
    // A path set in m_program goes before the one in the environment.
    m_process.start(m_program.isEmpty() ? qEnvironmentVariable("TORVANE_BIN") : m_program, {});
    return m_process.waitForStarted(10000);
}

// Gives -1 for a timeout and for a crash alike, so 0 means that the program ended by itself with
// code 0. After a timeout it is still running.
int Desktop::waitForExit(int ms)
{
    if (!m_process.waitForFinished(ms))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

// A file that cannot be opened and an empty file both give an empty array.
QByteArray Desktop::readData(const QString& name) const
{
    QFile file(dataPath() + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Desktop::writeData(const QString& name, const QByteArray& bytes) const
{
    // Lets a test write settings before the program has ever run and made its folder.
    QDir().mkpath(dataPath());
    QFile file(dataPath() + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// False when xdotool does not start, takes longer than ten seconds or exits with an error. The
// output is trimmed, so that no empty last line gets into the lists made from it.
bool Desktop::xdotool(const QStringList& args, QString* output)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(10000))
        return false;
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return p.exitCode() == 0;
}

// The title is escaped and anchored at both ends, so "Torvane" does not find "Torvane Control
// Panel". Searches at least once, even with no time given, and returns the first match, or 0 when
// there is none.
quint32 Desktop::findWindow(const QString& title, int ms)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QString out;
        if (xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                        QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$') },
                &out)
            && !out.isEmpty())
            return out.split(QLatin1Char('\n')).first().toUInt();
        QThread::msleep(50);
    } while (timer.elapsed() < ms);
    return 0;
}

QString Desktop::activeWindowName()
{
    QString out;
    xdotool({ QStringLiteral("getactivewindow"), QStringLiteral("getwindowname") }, &out);
    return out;
}

// Sends the message a window manager sends for its close button, so the program goes through its
// own closing. True says that the server took the message, not that the window is gone; wait for
// that separately.
bool Desktop::requestClose(quint32 window)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c))
        return false;
    // Creates the atom if the server does not know it yet, and gives 0 without a reply. The caller
    // owns an xcb reply and must free it.
    auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* r
            = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        std::free(r);
        return a;
    };
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    // The data are 32-bit values.
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // Checked, so that we wait for the server's answer. The X server drops a client whose
    // connection it finds closed without reading what that client still had queued: a
    // request written just before the disconnect is lost whenever the server polls between
    // the two (every time, on an idle Xvfb), unless a round trip shows it was handled.
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_send_event_checked(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event)));
    const bool sent = error == nullptr;
    std::free(error);
    xcb_disconnect(c);
    return sent;
}

// Here y counts from below the menu bar, whose height is what the window has beyond its content.
// With a window 350 high and content 323 high the bar is 27, so y 10 is clicked 37 below the top.
void Desktop::clickContent(quint32 window, int contentHeight, int x, int y)
{
    const QRect g = windowGeometry(window);
    const int menuBar = g.height() - contentHeight;
    xdotool({ QStringLiteral("mousemove"), QString::number(g.x() + x), QString::number(g.y() + menuBar + y),
        QStringLiteral("click"), QStringLiteral("1") });
}

// Sleeps without running the event loop, so it suits conditions outside this process.
bool Desktop::waitFor(const std::function<bool()>& pred, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (pred())
            return true;
        QThread::msleep(50);
    }
    // One last look, for a change that came during the final sleep.
    return pred();
}

bool Desktop::heartInTheTray()
{
    // The private desktop's tray panel sits at the top right, 24 pixels high.
    const QImage shot = screenshot();
    // Cut to the picture, so a narrow screen or an empty picture never leads to reading outside
    // it.
    const QRect tray = QRect(shot.width() - 400, 0, 400, 30) & shot.rect();
    int red = 0;
    for (int y = tray.top(); y <= tray.bottom(); ++y) {
        for (int x = tray.left(); x <= tray.right(); ++x) {
            const QRgb c = shot.pixel(x, y);
            // Strong red with little green and blue: (200, 40, 60) counts, white does not.
            red += (qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 110) ? 1 : 0;
        }
    }
    // A few stray red pixels are not enough.
    return red > 40;
}

bool Desktop::compositorRunning()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    // A compositing manager owns this selection on screen 0 while it runs, so having an owner is
    // the sign. The length passed below leaves out the closing zero byte.
    const char name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    xcb_get_selection_owner_reply_t* owner
        = atom ? xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr) : nullptr;
    const bool running = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    std::free(atom);
    xcb_disconnect(c);
    return running;
}

bool Desktop::setRootColour(QRgb colour)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t pixel = colour & 0xffffff; // a 24-bit TrueColor screen
    // Changes only what later clearing paints; the screen keeps its old colour until the area is
    // cleared.
    xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXEL, &pixel);
    // Checked, so that the server has done it all before the connection closes.
    xcb_generic_error_t* error = xcb_request_check(c, xcb_clear_area_checked(c, 0, root, 0, 0, 0, 0));
    const bool done = error == nullptr;
    std::free(error);
    xcb_disconnect(c);
    return done;
}

QImage Desktop::screenshot()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Window 0 is the whole screen. One fixed format makes pixels comparable between shots;
    // without a screen the image is null.
    return screen ? screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

QString Desktop::screenshotFolder()
{
    // The process number in the default name keeps the pictures of separate runs apart.
    const QString dir = qEnvironmentVariable("TORVANE_SCREENSHOTS",
        QDir::tempPath() + QStringLiteral("/torvane-shots-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(dir);
    return dir;
}

QString Desktop::saveScreenshot(const QString& name)
{
    const QString path = screenshotFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
    screenshot().save(path);
    return path;
}

bool Desktop::waitForWindowGone(const QString& title, int ms)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QString out;
        xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$') },
            &out);
        // No window number in the output means that no visible window has this title.
        if (out.isEmpty())
            return true;
        QThread::msleep(50);
    } while (timer.elapsed() < ms);
    return false;
}

int Desktop::visibleWindowCount() const
{
    QString out;
    xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                QString::number(m_process.processId()) },
        &out);
    // Splitting an empty string would give one empty entry and so a count of 1.
    return out.isEmpty() ? 0 : static_cast<int>(out.split(QLatin1Char('\n')).size());
}

quint32 Desktop::visibleMenu() const
{
    QString out;
    xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                QString::number(m_process.processId()) },
        &out);
    for (const QString& id : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Not the panel or another titled window, not the overlay, not the tray icon.
        QString name;
        xdotool({ QStringLiteral("getwindowname"), id }, &name);
        const QRect g = windowGeometry(id.toUInt());
        // A menu has the program's plain title, so its size must tell it apart: 180 by 200 passes,
        // a tray icon of 24 by 24 does not.
        if (name == QLatin1String("Torvane") && g.height() > 30 && g.height() < 400 && g.width() > 60)
            return id.toUInt();
    }
    return 0;
}

// Take the count before the action that opens a window: with 2 given, it returns true at 3.
bool Desktop::waitForMoreWindows(int count, int ms) const
{
    QElapsedTimer timer;
    timer.start();
    do {
        if (visibleWindowCount() > count)
            return true;
        QThread::msleep(50);
    } while (timer.elapsed() < ms);
    return false;
}

// Reads the KEY=number lines that --shell prints and passes over other keys. Moving an edge keeps
// the size and setting a size keeps the corner, so the order of the lines does not matter.
QRect Desktop::windowGeometry(quint32 window)
{
    QString out;
    xdotool({ QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window) }, &out);
    QRect g;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        const int v = line.section(QLatin1Char('='), 1).toInt();
        if (line.startsWith(QLatin1String("X=")))
            g.moveLeft(v);
        else if (line.startsWith(QLatin1String("Y=")))
            g.moveTop(v);
        else if (line.startsWith(QLatin1String("WIDTH=")))
            g.setWidth(v);
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            g.setHeight(v);
    }
    return g;
}

// Here y counts from the window's top, menu bar included, unlike in clickContent(). Move and click
// go in one command, so they happen in that order.
bool Desktop::click(quint32 window, int x, int y)
{
    const QRect g = windowGeometry(window);
    return xdotool({ QStringLiteral("mousemove"), QString::number(g.x() + x), QString::number(g.y() + y),
        QStringLiteral("click"), QStringLiteral("1") });
}

} // namespace support

// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Runtime.h"

#include "framework/Application.h"
#include "framework/Keyboard.h"
#include "framework/QuitRequests.h"
#include "framework/SingleInstance.h"
#include "framework/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define TORVANE_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define TORVANE_LEAK_CHECK 1
#endif
#endif

namespace fw {

namespace {

std::unique_ptr<QApplication> g_qapp;
std::function<void()> g_lateStartup;
bool g_startupDone = false;
bool g_inEventLoop = false;

// Qt's X11 platform calls exit(1) when the connection to the display breaks. The exit
// handlers would then destroy the application object and the libraries' globals while
// the program's windows still exist, and crash before the settings are saved. So the
// program quits as on a quit request first, and ends without the global destructors.
void quitWithoutDisplay()
{
    if (!g_inEventLoop)
        return;
    g_inEventLoop = false;
    std::fputs("Torvane: the display went away; quitting.\n", stderr);
    QuitClosingWindows();
    SingleInstance::release();
    EndProcess(1);
}

QtMessageHandler g_previousHandler = nullptr;

// Qt says so right before it exits: act there, while every global still exists.
void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke")))
        quitWithoutDisplay();
}

// Any other exit() while the event loop runs: the exit handlers registered before this one
// have not run yet, but statics made since have already gone.
void exitDuringEventLoop()
{
    quitWithoutDisplay();
}

// Which display the platform would show windows on; false when there is none to try.
bool hasDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform.isEmpty())
        return x11 || wayland;
    // A list of platforms to try in turn: one that needs no display will do.
    for (const QByteArray& name : platform.split(';')) {
        const QByteArray plugin = name.left(name.indexOf(':'));
        if (plugin == "xcb" ? x11 : plugin.startsWith("wayland") ? wayland : true)
            return true;
    }
    return false;
}

// Arrow keys as the platform's key text (Chr 28 to 31).
QString keyText(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    default:
        return event->text();
    }
}

// Feeds the key-state table and gives a window's KeyDown handler every key press made
// while it is active, whichever of its controls has the focus.
class KeyRouter final : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ApplicationDeactivate) {
            Keyboard::clear();
            return false;
        }
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // A key event is offered to the focus widget first, then to its parents:
        // act on the first offer only.
        QWidget* first = widget->window()->focusWidget();
        if (widget != (first ? first : widget->window()))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = Keyboard::virtualCode(key->key());
        if (type == QEvent::KeyRelease) {
            if (!key->isAutoRepeat())
                Keyboard::setKeyDown(code, false);
            return false;
        }
        Keyboard::setKeyDown(code, true);
        // Tab keeps moving the focus, as the platform handles it before the window.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        Window* window = Window::fromWidget(widget);
        return window && window->deliverKeyDown(keyText(key));
    }
};

KeyRouter* g_router = nullptr;

} // namespace

void RuntimeInit(int& argc, char** argv)
{
    if (!QApplication::instance() && !hasDisplay()) {
        std::fputs("Torvane needs a graphical desktop: no display is set (DISPLAY or WAYLAND_DISPLAY).\n", stderr);
        std::exit(1);
    }
    // The overlay needs X11's stacking and placement: under Wayland, go through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (!QApplication::instance())
        g_qapp = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

void RuntimeInitExternalClasses()
{
    HandleQuitEvents();
    if (!g_router) {
        g_router = new KeyRouter();
        qApp->installEventFilter(g_router);
    }
}

void RunFrameworkInitialization(std::function<void()> lateStartup)
{
    g_lateStartup = std::move(lateStartup);
    g_startupDone = false;
}

void runStartupEvents()
{
    if (Application* app = Application::instance())
        app->Event_Open();
    if (g_lateStartup)
        g_lateStartup();
    g_startupDone = true;
}

bool startupEventsDone()
{
    return g_startupDone;
}

int RuntimeRun()
{
    QMetaObject::invokeMethod(
        qApp, [] { runStartupEvents(); }, Qt::QueuedConnection);
    if (quitRequested())
        return quitExitCode();
    HandleQuitSignals();
    static const bool watching = [] {
        g_previousHandler = qInstallMessageHandler(&watchMessages);
        // Registered once start-up has made its globals, so it runs before they are destroyed.
        std::atexit(&exitDuringEventLoop);
        return true;
    }();
    Q_UNUSED(watching);
    g_inEventLoop = true;
    const int code = QApplication::exec();
    g_inEventLoop = false;
    StopHandlingQuitSignals();
    return code;
}

int RuntimeExit()
{
    if (g_router && qApp)
        qApp->removeEventFilter(g_router);
    delete g_router;
    g_router = nullptr;
    const int code = quitExitCode();
    g_qapp.reset();
    return code;
}

void EndProcess(int exitCode)
{
    // Qt 6.4's PulseAudio backend is a global torn down after main returns, and it
    // disconnects from the sound server there without holding its own thread's lock: now
    // and then libpulse aborts in that thread (cleanup_io_events). Everything the program
    // keeps is written by now, and the kernel closes the connection as well.
    std::fflush(nullptr);
#ifdef TORVANE_LEAK_CHECK
    __lsan_do_leak_check(); // the sanitizer's own check at exit would be skipped too
#endif
    std::_Exit(exitCode);
}

} // namespace fw

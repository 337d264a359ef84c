// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/QuitRequests.h"

#include "framework/Application.h"
#include "framework/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace fw {

namespace {

// Turns outside requests to quit into QuitClosingWindows, by two routes. An event filter on the
// application object takes its Quit event. For signals, onSignal writes a byte into a non-blocking
// pipe, a socket notifier wakes the event loop, and signalArrived drains the pipe and closes the
// windows from ordinary code. StopHandlingQuitSignals takes the signal route down in the reverse
// order of its setup.
constexpr std::array<int, 3> kQuitSignals { SIGTERM, SIGHUP, SIGINT };

// A signal handler may do almost nothing: it writes the signal's number into a pipe, and
// the event loop reads it there.
int g_pipe[2] = { -1, -1 };
QSocketNotifier* g_notifier = nullptr;

void onSignal(int signal)
{
    // write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

// Signals ignored when the program was started (nohup) stay ignored.
std::array<bool, kQuitSignals.size()> g_ignored {};

void setHandler(void (*handler)(int))
{
    struct sigaction action
    {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Lets interrupted system calls that can be restarted resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kQuitSignals.size(); ++i) {
        if (!g_ignored[i])
            sigaction(kQuitSignals[i], &action, nullptr);
    }
}

void signalArrived()
{
    char bytes[16];
    // Several signals may have queued several bytes; all are dropped here for one quit. The pipe
    // is non-blocking, so the read fails when it is empty and the loop ends.
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) { }
    // Once asked, the next signal ends the program at once, should quitting hang.
    setHandler(SIG_DFL);
    QuitClosingWindows();
}

class QuitEventFilter final : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit)
            return false;
        QuitClosingWindows();
        // Consumed, so that Qt's own handling of the event does not run as well.
        return true;
    }
};

} // namespace

void HandleQuitEvents()
{
    static QuitEventFilter* filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new QuitEventFilter();
    filter->setParent(QCoreApplication::instance());
    // The application deletes the filter as its child. Clearing the pointer lets a later
    // application object get a new one.
    QObject::connect(filter, &QObject::destroyed, [] { filter = nullptr; });
    QCoreApplication::instance()->installEventFilter(filter);
}

void HandleQuitSignals()
{
    // A second call changes nothing, and when no pipe can be made the signals keep the handling
    // they had.
    if (g_notifier || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    for (size_t i = 0; i < kQuitSignals.size(); ++i) {
        struct sigaction old
        {
        };
        // Must be read before setHandler below, which skips the signals marked here.
        g_ignored[i] = sigaction(kQuitSignals[i], nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
    }
    g_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(g_notifier, &QSocketNotifier::activated, [] { signalArrived(); });
    setHandler(onSignal);
}

void StopHandlingQuitSignals()
{
    if (!g_notifier)
        return;
    // The handler goes first: a signal caught after the pipe is closed would write to a dead
    // descriptor, or to one reused for something else.
    setHandler(SIG_DFL);
    delete g_notifier;
    g_notifier = nullptr;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
// Start to control panel shown, and exit: runs the program's start-up in a child process
// ten times and reports the median time until the main window is exposed, the median
// time until the process has ended, and the largest peak RSS.
#include "core/Startup.h"
#include "core/Window1.h"
#include "framework/Runtime.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

// Wall-clock time, since the child's printed reading is subtracted from one taken in the parent. 2
// s and 500,000 ns give 2000.5.
double nowMs()
{
    timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Reports the first expose of the window it is installed on, then asks the main window to close,
// so that the same run also yields the time to the exit.
class ExposeWatcher : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A window can be exposed more than once; only the first counts.
        if (event->type() == QEvent::Expose && !m_done) {
            m_done = true;
            std::printf("exposed %.3f\n", nowMs());
            // The parent reads through a pipe, where stdout is not flushed at each line end.
            std::fflush(stdout);
            // Queued, so that the window closes from the event loop and not in the middle of its
            // own expose event.
            QMetaObject::invokeMethod(
                qApp, [] { Window1()->Close(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_done = false;
};

// The child's side: the start-up steps in their order, with the watcher added once the window
// exists. The watcher is a local that outlives the event loop it is used in.
int runOnce(int argc, char** argv)
{
    fw::RuntimeInit(argc, argv);
    support::ScriptedDialogs dialogs;
    ExposeWatcher watcher;
    _InitialiseSharedState();
    _EarlyStartup();
    fw::RunFrameworkInitialization([&watcher] {
        _LateStartup();
        // windowHandle() is null until the native window has been created, hence after
        // _LateStartup(). The filter must be there before the first expose is delivered, or
        // nothing is printed.
        Window1()->widget()->windowHandle()->installEventFilter(&watcher);
    });
    fw::RuntimeRun();
    _Finalise();
    return fw::RuntimeExit();
}

// Works on a copy, so the caller's order stays. Of ten values it takes the sixth smallest; with
// none it gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // The program starts itself again with this argument. It is checked before the
    // QCoreApplication below, as a process can have only one application object.
    if (argc > 1 && QByteArray(argv[1]) == "--once")
        return runOnce(argc, argv);
    QCoreApplication app(argc, argv);
    std::vector<double> shown;
    std::vector<double> ended;
    for (int i = 0; i < 10; ++i) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Keeps the runs away from the user's own settings; all ten share this directory.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/tmp/torvane-bench-startup"));
        child.setProcessEnvironment(env);
        // Read before the start, so creating the process counts too.
        const double start = nowMs();
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--once") });
        child.waitForFinished(30000);
        const double end = nowMs();
        const QByteArray out = child.readAllStandardOutput();
        const int at = out.indexOf("exposed ");
        if (at < 0)
            continue;
        shown.push_back(out.mid(at + 8).trimmed().toDouble() - start);
        ended.push_back(end - start);
    }
    // Covers children that have ended and been waited for, hence after the loop. ru_maxrss is the
    // largest single child's peak, in kB on Linux, not a sum.
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    std::printf("startup_to_shown_ms %.1f ms\n", median(shown));
    std::printf("startup_to_exit_ms %.1f ms\n", median(ended));
    std::printf("startup_peak_rss_mb %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    // A run without the marker was left out of both lists, and makes the whole benchmark fail
    // here.
    return shown.size() == 10 ? 0 : 1;
}

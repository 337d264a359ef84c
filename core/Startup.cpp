// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Startup.h"

#include "core/App.h"
#include "core/FileTypes1.h"
#include "core/MenuBar1.h"
#include "core/Module1.h"
#include "core/Window1.h"
#include "core/_x_Laser.h"
#include "core/prefModule.h"
#include "framework/Application.h"
#include "framework/BuildSettings.h"
#include "framework/Runtime.h"
#include "framework/SingleInstance.h"
#include "help/MenuBar2.h"
#include "store/DataFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstdio>

namespace {
// Runs the program from entry to exit. TorvaneEntry starts the runtime, sets the shared state to
// its initial values, runs _Main and then releases what was built. _Main creates the App, its menu
// bar and its menu handlers first, and hands _LateStartup to the framework initialization to bring
// up the main window.
std::unique_ptr<class App> g_app;
}

int TorvaneEntry(int argc, char** argv)
{
    fw::RuntimeInit(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Torvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TORVANE_VERSION_TEXT));
    if (!claimDataFolder())
        fw::EndProcess(0);
    _InitialiseSharedState();
    _Main();
    _Finalise();
    fw::EndProcess(fw::RuntimeExit());
}

namespace {

// A later start's request: the control panel comes to the front. Until start-up is over the
// panel is still to come, and it comes up in front anyway.
void showControlPanel()
{
    if (fw::startupEventsDone() && !fw::quitRequested())
        Window1()->Show();
}

} // namespace

bool claimDataFolder()
{
    const fw::FolderItemPtr folder = store::dataFolder();
    if (!folder)
        return true;
    // The lock lives in the data folder, and a first run's folder appears whole with its
    // index or not at all: so a missing folder is made first, by the same step that the
    // Open event begins with (which then finds it there, as on every later start).
    if (!folder->Exists())
        Module1::CheckFolder();
    if (!folder->Exists())
        return true;
    const QDeadlineTimer deadline(10000);
    while (fw::SingleInstance::claim(folder->NativePath(), &showControlPanel) == fw::SingleInstance::Claim::Running) {
        if (fw::SingleInstance::askToShow(folder->NativePath(), 1000))
            return false;
        // Unanswered: the running one may be quitting, and its lock is about to be free.
        if (deadline.hasExpired()) {
            std::fputs("Torvane is already running, but it does not answer.\n", stderr);
            return false;
        }
    }
    return true;
}

void _InitialiseSharedState()
{
    Module1::Initialise();
    prefModule::Initialise();
    _x_Laser::loaded = false;
    _x_Laser::permaSound.reset();
}

int _Main()
{
    // Exceptions that escape go to the default handling: the program catches none of its own.
    _EarlyStartup();
    fw::RunFrameworkInitialization(&_LateStartup);
    return fw::RuntimeRun();
}

void _EarlyStartup()
{
    fw::RuntimeInitExternalClasses();
    // The kit's members are ordinary C++ here: nothing to bind by name at run time.
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
}

void _NewAppInstance()
{
    g_app = std::make_unique<class App>();
    g_app->Constructor();
    // The first call of MenuBar1() builds the bar here; Window1::Layout then takes the same one.
    g_app->setMenuBar(MenuBar1());
}

void _ApplicationAddMenuHandlers()
{
    class App* app = App();
    // Each key must match an item name given in MenuBar1's builders, or the command has no handler
    // here.
    app->_AddMenuHandler(
        QStringLiteral("CheckforUpdateCheckNow"), [app] { return app->_CheckforUpdateCheckNow_Action(); });
    app->_AddMenuHandler(QStringLiteral("HelpShow"), [app] { return app->_HelpShow_Action(); });
    app->_AddMenuHandler(QStringLiteral("FilePrint"), [app] { return app->_FilePrint_Action(); });
    app->_AddMenuHandler(
        QStringLiteral("MaintenanceShowMaintenance"), [app] { return app->_MaintenanceShowMaintenance_Action(); });
}

void _LateStartup()
{
    _MakeDefaultView();
}

void _MakeDefaultView()
{
    // Called for its effect, so the returned pointer is dropped.
    Window1();
}

void _Finalise()
{
    fw::SingleInstance::release();
    _x_Laser::permaSound.reset();
    releaseMenuBar1();
    releaseMenuBar2();
    prefModule::Finalise();
    Module1::Finalise();
    FileTypes1::pText.reset();
    g_app.reset();
}

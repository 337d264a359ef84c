// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/App.h"

#include "core/Module1.h"
#include "core/MyCocoaStatusItemMBS.h"
#include "core/MyOverlayWindowMBS.h"
#include "core/Window1.h"
#include "core/prefModule.h"
#include "framework/Dialogs.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/Screen.h"
#include "framework/Slider.h"
#include "framework/Text.h"
#include "framework/TextField.h"
#include "framework/Timer.h"
#include "help/Help.h"
#include "help/PrintHelp.h"
#include "help/selfTest.h"
#include "kit/SpeechMBS.h"
#include "library/Maintenance.h"
#include "store/TestStore.h"

// Brings the program up and answers its menu commands. Event_Open fills the shared Module1 state
// in order: data folder and preferences, speech, screen size and scale, then the overlay and the
// status item. The menu actions mostly just show the window they stand for.
class App* App()
{
    // The cast is unchecked, so the running application object must be an App. "class" is needed
    // because the function App hides the type's name.
    return static_cast<class App*>(fw::Application::instance());
}

App::App()
{
    // The test editor stops a practice when it opens and hands the control panel its list
    // of tests when it closes.
    MaintenanceNews* news = maintenanceNews();
    connect(news, &MaintenanceNews::Opened, this, [] {
        class Window1* panel = Window1();
        panel->MyStop()->Push();
        // A card put off with the snooze must not come back while tests are edited.
        panel->SnoozeTimer()->setMode(0);
    });
    connect(news, &MaintenanceNews::Closed, this, [](const QStringList& tests) {
        class Window1* panel = Window1();
        if (!tests.isEmpty()) {
            panel->Tests()->DeleteAllRows();
            for (const QString& name : tests)
                panel->Tests()->AddRow(name);
        }
        panel->Tests()->setListIndex(-1);
        panel->TestSelected()->setText(QString());
    });
}

void App::Event_Open()
{
    Module1::CheckFolder();
    // Only the program that owns the data folder may tidy it.
    TestStore::removeLeftoverTemporaryFiles();
    prefModule::loadPrefs();
    Module1::sp = std::make_shared<kit::SpeechMBS>();
    Module1::vo = Module1::sp->DefaultVoice();
    if (Module1::vo) {
        Module1::sc = Module1::vo->NewChannel();
        // Reaching the slider makes the main window now, after the preferences are loaded.
        if (Module1::sc)
            Module1::sc->setRate(static_cast<double>(Window1()->RateSlider()->Value()));
    }
    if (!Module1::sp->Available())
        fw::MsgBox(QStringLiteral("Speech is not available on this computer configuration."));
    const fw::ScreenInfo screen = fw::Screen(0);
    Module1::UserScreenWidth = screen.AvailableWidth;
    Module1::UserScreenHeight = screen.AvailableHeight;
    Module1::Scale = fw::whole(static_cast<double>(Module1::UserScreenWidth) / 340.0);
    CreateWindow();
    if (Module1::w)
        Module1::w->Show();
    Module1::e = std::make_unique<MyCocoaStatusItemMBS>();
    Module1::StatusString = QStringLiteral("\u2665");
    Module1::e->setTitle(Module1::StatusString);
    Module1::e->setHighlightMode(true);
    Module1::SetUpStatusMenu();
}

// Replaces the overlay held in Module1::w. Create reports success as 0; any other result leads to
// a message, and the program carries on.
void App::CreateWindow()
{
    Module1::w = std::make_unique<MyOverlayWindowMBS>();
    const int32_t r = Module1::w->Create(0, 20, Module1::UserScreenWidth, Module1::UserScreenHeight + 20);
    if (r == 0)
        Module1::w->Show();
    else
        fw::MsgBox(QStringLiteral("Can't create overlay window!"));
}

bool App::_CheckforUpdateCheckNow_Action()
{
    selfTest()->Show();
    return false;
}

bool App::_HelpShow_Action()
{
    Help()->Show();
    return false;
}

bool App::_FilePrint_Action()
{
    // A refused job keeps the help window open for another try.
    if (printHelp([] { return Help()->TextArea1(); }) != PrintResult::Refused)
        Help()->Close();
    return true;
}

bool App::_MaintenanceShowMaintenance_Action()
{
    // Stops a running practice through its own button, so stopping follows the same path as a
    // click, before the editor appears.
    Window1()->MyStop()->Push();
    Maintenance()->Show();
    return true;
}

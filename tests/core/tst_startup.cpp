// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/App.h"
#include "core/MenuBar1.h"
#include "core/Module1.h"
#include "core/Startup.h"
#include "core/Window1.h"
#include "core/_x_Laser.h"
#include "core/prefModule.h"
#include "framework/Application.h"
#include "framework/Listbox.h"
#include "framework/Runtime.h"
#include "framework/SingleInstance.h"
#include "framework/Slider.h"
#include "framework/Window.h"
#include "kit/SpeechMBS.h"
#include "tests/support/RecordingSpeech.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempConfig.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the program's start-up inside the test process and checks what it leaves behind: files,
// preferences, windows, menus and saved settings. A test that starts the program first sets up a
// temporary config, scripted dialogs and recorded speech, then calls startUp() or
// windowExistedAtHook(). The shared state of Module1, prefModule and _x_Laser outlives a test, so
// cleanup() calls shutDown() after each one. The screen scale is the exception: it is read from a
// second process of this same binary, which main() turns into a probe.
const QString kNoSpeech = QStringLiteral("Speech is not available on this computer configuration.");

// Runs start-up as the entry does, up to the event loop.
void startUp()
{
    // The order matters: shared state first, then the early part, then the framework with
    // _LateStartup as its hook, and the start-up events last. With a voice the main window already
    // exists when the hook runs; without one the hook makes it.
    _InitialiseSharedState();
    _EarlyStartup();
    fw::RunFrameworkInitialization(&_LateStartup);
    fw::runStartupEvents();
}

// Start-up that tells whether the main window existed when the late-start hook ran.
bool windowExistedAtHook()
{
    // The same sequence as startUp(), except that the hook is wrapped so that it can look at the
    // windows before _LateStartup gets a chance to make one.
    _InitialiseSharedState();
    _EarlyStartup();
    bool existed = false;
    fw::RunFrameworkInitialization([&existed] {
        // fromWidget() gives null for a widget that belongs to no framework window, so that is
        // tested before isLive(). Once existed is true, later widgets cannot set it back.
        for (QWidget* w : QApplication::topLevelWidgets())
            existed = existed || (fw::Window::fromWidget(w) && fw::Window::fromWidget(w)->isLive());
        // The wrapped hook still has to do its work: without a voice this call makes the window
        // that the caller reads afterwards.
        _LateStartup();
    });
    fw::runStartupEvents();
    return existed;
}

// Has to bear being called when nothing was started, or twice in a row: cleanup() also runs it
// after tests that never call startUp(), and after the claim test, which has already shut down by
// itself.
void shutDown()
{
    fw::destroyAllWindows();
    _Finalise();
    fw::resetQuit();
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this after each test function and each data row, also when a check failed. The
    // test's own locals, its TempConfig among them, are already destroyed by then.
    void cleanup() { shutDown(); }
    void firstRunFilesExistBeforeTheWindowReadsThem();
    void theClaimOfAFirstRunKeepsItsIndexAndEndsAtStop();
    void withAVoiceTheWindowIsMadeInTheOpenEvent();
    void withoutAVoiceTheHookMakesTheWindow();
    void speechUnavailableSaysSoOnce();
    void oneMenuBarForApplicationAndWindow();
    void everyMenuHoldsItsItemsInOrder();
    void fourHandlersBoundByName();
    void closingSavesAndQuits_data();
    void closingSavesAndQuits();
    void laserIsLookedForOncePerRun();
    void scaleFollowsTheScreen_data();
    void scaleFollowsTheScreen();
};

void StartupTest::firstRunFilesExistBeforeTheWindowReadsThem()
{
    support::TempConfig config;
    support::ScriptedDialogs dialogs;
    support::RecordingSpeech speech;
    startUp();
    QCOMPARE(config.readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids"));
    QVERIFY(dialogs.texts.isEmpty());
    // No preferences file exists yet, so 162 is the default rate. The tests below write 190 or 140
    // to tell a loaded rate from this one.
    QCOMPARE(prefModule::SpeakingRate, 162);
    QVERIFY(Module1::PointerArray.isEmpty());
    QCOMPARE(Module1::PointerCount, 0);
    QVERIFY(Module1::TheText.isEmpty());
    QCOMPARE(Module1::items.size(), size_t(3));
    QVERIFY(!Module1::items[0]);
}

// The lock of the data folder is taken before the Open event: on a first run the folder is
// made with its index first, and each stop gives the lock up for the next start.
void StartupTest::theClaimOfAFirstRunKeepsItsIndexAndEndsAtStop()
{
    support::TempConfig config;
    support::ScriptedDialogs dialogs;
    support::RecordingSpeech speech;
    const QString lock = config.dataPath() + QLatin1Char('/') + QLatin1String(fw::SingleInstance::kLockFileName);
    // The first round finds no data folder, the second finds the one the first left. Both must end
    // with the same index and a single row in the list, so a repeated start may not add the first
    // test again.
    for (int start = 0; start < 2; ++start) {
        QVERIFY(claimDataFolder());
        QVERIFY(QFileInfo::exists(lock));
        startUp();
        QCOMPARE(config.readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids"));
        QCOMPARE(Window1()->Tests()->ListCount(), 1);
        shutDown();
        QVERIFY(!QFileInfo::exists(lock));
    }
    QVERIFY(dialogs.texts.isEmpty());
}

void StartupTest::withAVoiceTheWindowIsMadeInTheOpenEvent()
{
    support::TempConfig config;
    config.writeData(QStringLiteral("torvane.txt"), "#SpeakingRate 190\n");
    support::ScriptedDialogs dialogs;
    support::RecordingSpeech speech;
    // The preferences file is written before start-up, as the slider takes its value while the
    // window is being made.
    QVERIFY(windowExistedAtHook());
    QVERIFY(Module1::sc);
    QCOMPARE(Window1()->RateSlider()->Value(), 190);
    // The channel got the slider's value, which the slider took from the loaded preferences.
    QCOMPARE(speech.rate(), 190.0);
}

void StartupTest::withoutAVoiceTheHookMakesTheWindow()
{
    support::TempConfig config;
    config.writeData(QStringLiteral("torvane.txt"), "#SpeakingRate 140\n");
    support::ScriptedDialogs dialogs;
    // Speech is there but has no voice, unlike in speechUnavailableSaysSoOnce(), where speech
    // itself is missing.
    support::RecordingSpeech speech(true, false);
    QVERIFY(!windowExistedAtHook());
    QVERIFY(Module1::sp);
    QVERIFY(!Module1::vo);
    QVERIFY(!Module1::sc);
    // The window made late by the hook must read the loaded preferences just as one made in the
    // Open event does.
    QCOMPARE(Window1()->RateSlider()->Value(), 140);
    // Moving the slider without a channel stores the slider's value.
    Window1()->RateSlider()->setValue(150);
    QCOMPARE(prefModule::SpeakingRate, 150);
}

void StartupTest::speechUnavailableSaysSoOnce()
{
    support::TempConfig config;
    support::ScriptedDialogs dialogs;
    support::RecordingSpeech speech(false, true);
    startUp();
    // Comparing the whole list also checks the count: the same message shown twice would give two
    // entries and fail.
    QCOMPARE(dialogs.texts, QStringList { kNoSpeech });
    QVERIFY(Module1::e);
    QVERIFY(Module1::w);
}

void StartupTest::oneMenuBarForApplicationAndWindow()
{
    support::TempConfig config;
    support::ScriptedDialogs dialogs;
    support::RecordingSpeech speech;
    startUp();
    // QCOMPARE needs both sides to be of one type, hence the casts to the base class. It is the
    // pointers that are compared, so application and window must share one object, not two equal
    // bars.
    QCOMPARE(App()->MenuBar(), static_cast<fw::MenuBar*>(MenuBar1()));
    QCOMPARE(Window1()->MenuBar(), static_cast<fw::MenuBar*>(MenuBar1()));
    auto* bar = Window1()->widget()->findChild<QMenuBar*>();
    QVERIFY(bar);
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators between macro arguments. The space after Help is part of the title.
    QCOMPARE(titles, (QStringList { "&File", "&Edit", "Maintenance", "Check for Update", "Help " }));
    QCOMPARE(Window1()->Title(), QStringLiteral("Torvane Control Panel"));
    QCOMPARE(Window1()->contentWidget()->size(), QSize(270, 323));
}

void StartupTest::everyMenuHoldsItsItemsInOrder()
{
    struct Row
    {
        const char* menu;
        const char* name;
        QString text;
        const char* shortcut;
    };
    // Rows of one menu must stand in the order of its items, since a row's position among them is
    // the item index it is checked against.
    const Row rows[] = {
        { "FileMenu", "FilePrint", "Print Help", "Cmd+P" },
        { "EditMenu", "EditUndo", "&Undo", "Cmd+Z" },
        { "EditMenu", "UntitledMenu1", "-", "" },
        { "EditMenu", "EditCut", "Cu&t", "Cmd+X" },
        { "EditMenu", "EditCopy", "&Copy", "Cmd+C" },
        { "EditMenu", "EditPaste", "&Paste", "Cmd+V" },
        { "EditMenu", "EditClear", "&Delete", "" },
        { "EditMenu", "UntitledMenu0", "-", "" },
        { "EditMenu", "EditSelectAll", "Select &All", "Cmd+A" },
        { "MaintenanceMenu", "MaintenanceShowMaintenance", "Show Maintenance", "" },
        { "CheckforUpdateMenu", "CheckforUpdateCheckNow", "Check Now", "" },
        { "CheckforUpdateMenu", "CheckforUpdateAbout", QStringLiteral("About\u2026"), "" },
        { "HelpMenu", "HelpShow", "Show Help", "" },
    };
    // No start-up comes before this: the bar must be complete as MenuBar1() returns it.
    fw::MenuBar* bar = MenuBar1();
    QCOMPARE(bar->Count(), 5);
    QMap<QString, int> index;
    for (const Row& row : rows) {
        fw::MenuItem* menu = bar->Child(QString::fromLatin1(row.menu));
        QVERIFY2(menu, row.menu);
        QVERIFY(menu->AutoEnable());
        QVERIFY(menu->KeyboardShortcut().isEmpty());
        // A menu's count starts at 0 on first use and goes up with each of its rows. EditCut is
        // the third EditMenu row, so it is looked for at index 2.
        const int at = index[QString::fromLatin1(row.menu)]++;
        fw::MenuItem* item = menu->Item(at);
        QVERIFY2(item, row.name);
        QCOMPARE(item->Name(), QString::fromLatin1(row.name));
        QCOMPARE(item->Text(), row.text);
        QCOMPARE(item->KeyboardShortcut(), QString::fromLatin1(row.shortcut));
        QVERIFY(item->AutoEnable());
    }
    // A dynamic_cast of null is null, so these lines fail for a missing entry as well as for one
    // of the wrong class.
    QVERIFY(dynamic_cast<fw::AppleMenuItem*>(bar->Child(QStringLiteral("CheckforUpdateMenu"))));
    QVERIFY(dynamic_cast<fw::AppleMenuItem*>(bar->find(QStringLiteral("CheckforUpdateAbout"))));
    QCOMPARE(bar->Child(QStringLiteral("HelpMenu"))->Text(), QStringLiteral("Help "));
}

void StartupTest::fourHandlersBoundByName()
{
    support::TempConfig config;
    support::ScriptedDialogs dialogs;
    support::RecordingSpeech speech;
    startUp();
    struct Expect
    {
        const char* name;
        bool result;
    };
    // The handler's result and found are separate answers: false with found set means that a
    // handler ran and returned false, not that there was none.
    for (const Expect e : { Expect { "CheckforUpdateCheckNow", false }, Expect { "HelpShow", false },
             Expect { "FilePrint", true }, Expect { "MaintenanceShowMaintenance", true } }) {
        bool found = false;
        const bool result = App()->runMenuHandler(QString::fromLatin1(e.name), &found);
        QVERIFY2(found, e.name);
        QCOMPARE(result, e.result);
    }
    // The About item is asked of the window, not of the application as the others are.
    bool found = false;
    QVERIFY(Window1()->runMenuHandler(QStringLiteral("CheckforUpdateAbout"), &found));
    QVERIFY(found);
}

void StartupTest::closingSavesAndQuits_data()
{
    QTest::addColumn<bool>("fromOutside");
    QTest::newRow("the_window_closed") << false;
    // What Qt's session management raises when the session manager asks the program to quit.
    QTest::newRow("a_session_managers_quit") << true;
}

void StartupTest::closingSavesAndQuits()
{
    QFETCH(bool, fromOutside);
    support::TempConfig config;
    support::ScriptedDialogs dialogs;
    support::RecordingSpeech speech;
    startUp();
    QVERIFY(!config.readData(QStringLiteral("testindex.txt")).isEmpty());
    // A value other than the saved default, so that its appearance in the file shows the settings
    // were written on closing.
    Window1()->TorvaneSpeedSlider()->setValue(120000);
    if (fromOutside) {
        const QPointer<fw::Window> panel = Window1();
        QEvent quit(QEvent::Quit);
        // sendEvent() delivers the event before it returns, so the results can be checked at once
        // without an event loop.
        QCoreApplication::sendEvent(qApp, &quit);
        QVERIFY(!panel->isLive());
    } else {
        Window1()->Close();
    }
    QVERIFY(fw::quitRequested());
    QCOMPARE(fw::quitExitCode(), 0);
    const QByteArray prefs = config.readData(QStringLiteral("torvane.txt"));
    // Six lines, each ended by a newline: the window position, of which only the name is checked,
    // and the five settings compared in full below.
    QCOMPARE(prefs.count('\n'), 6);
    QVERIFY(prefs.startsWith("#Window1Position "));
    QVERIFY(
        prefs.contains("#MyMode SeeHear\n#SpeakingRate 162\n#ThisInterval 120000\n#MyLaser True\n#MyShuffle True\n"));
}

void StartupTest::laserIsLookedForOncePerRun()
{
    _InitialiseSharedState();
    // The test binary's Resources folder is the build's, where Laser.wav is.
    QVERIFY(_x_Laser::Laser());
    QVERIFY(_x_Laser::loaded);
    // Drops the sound but leaves loaded set. The next call must trust that flag and return
    // nothing; a second search would find the file again.
    _x_Laser::permaSound.reset();
    QVERIFY(!_x_Laser::Laser());
}

void StartupTest::scaleFollowsTheScreen_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("scale");
    QTest::newRow("340") << 340 << 1;
    QTest::newRow("680") << 680 << 2;
    QTest::newRow("1360") << 1360 << 4;
    // A part of a step does not count: 1279 falls 81 pixels short of 1360 and gives 3, not 4.
    QTest::newRow("1279") << 1279 << 3;
}

// Qt fixes its platform and screens when the application object is made, so each width needs a
// process of its own. The child is this binary with --scale-probe, on an offscreen screen
// described by a JSON file.
void StartupTest::scaleFollowsTheScreen()
{
    QFETCH(int, width);
    QFETCH(int, scale);
    QTemporaryDir dir;
    QFile json(dir.filePath(QStringLiteral("screens.json")));
    QVERIFY(json.open(QIODevice::WriteOnly));
    json.write(QStringLiteral(R"({"screens":[{"name":"s","x":0,"y":0,"width":%1,"height":600,)"
                              R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                   .arg(width)
                   .toUtf8());
    // Closing flushes the text to disk before the child reads it.
    json.close();
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + json.fileName());
    // The child makes its data folder in the temporary directory, not in the user's configuration.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--scale-probe") });
    QVERIFY(probe.waitForFinished(20000));
    // The output is compared whole, so the probe may print nothing but the number and its newline.
    QCOMPARE(probe.readAllStandardOutput().trimmed(), QByteArray::number(scale));
}

// Written out in place of QTEST_MAIN because the probe argument must be handled before QtTest
// parses the command line. The probe needs no TempConfig, as its parent has already pointed
// XDG_CONFIG_HOME at a temporary directory.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--scale-probe") {
        support::ScriptedDialogs dialogs;
        support::RecordingSpeech speech;
        startUp();
        std::printf("%d\n", Module1::Scale);
        shutDown();
        return 0;
    }
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"

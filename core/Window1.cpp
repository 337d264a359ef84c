// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Window1.h"

#include "core/MenuBar1.h"
#include "core/Module1.h"
#include "core/MyOverlayWindowMBS.h"
#include "core/_x_Laser.h"
#include "core/prefModule.h"
#include "framework/CheckBox.h"
#include "framework/Dialogs.h"
#include "framework/GroupBox.h"
#include "framework/Keyboard.h"
#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/RadioButton.h"
#include "framework/Slider.h"
#include "framework/Speech.h"
#include "framework/Text.h"
#include "framework/TextField.h"
#include "help/AboutBox.h"
#include "kit/SpeechMBS.h"
#include "store/BuiltInTest.h"
#include "store/TestStore.h"

#include <QPointer>
#include <QRandomGenerator>
#include <algorithm>

namespace {

// Runs the control panel: choosing a test fills the Tests2 table with questions and answers, Start
// shows the first card on the overlay, and keys and timers lead on to answers and further cards.
// Module1::PointerArray holds a permutation of the table's rows and Module1::Pointer a position in
// it, so every card is reached through both. NowRunning says whether keys are accepted; it drops
// while a timer is due to raise it again, and Stop disarms those timers. Settings go to prefModule
// as they change and are saved when the window closes.
QPointer<class Window1> g_window1;

const QString kNoCards = QStringLiteral("This test has no cards to practise.");

// Label settings shared by the rows of the control table.
fw::Label* makeLabel(
    fw::Window* owner, const QString& name, int l, int t, int w, int h, const QString& text, int align, int tabIndex)
{
    auto* label = new fw::Label(owner, name);
    label->setTextUnit(0);
    label->setBounds(l, t, w, h);
    label->setText(text);
    label->setBold(true);
    label->setTextAlign(align);
    label->setTabIndex(tabIndex);
    // Labels carry a tab index like the other controls but are skipped when tabbing.
    label->setTabStop(false);
    return label;
}

} // namespace

// The first call makes the window, and its Open handlers read prefModule, so the preferences must
// be loaded before anything calls this. The QPointer turns null by itself when the window is
// destroyed, so no dangling pointer is left behind.
class Window1* Window1()
{
    return fw::liveWindow(g_window1);
}

// The index gives each timer of the window its own type (13, 18, 28 and 31 below); the code is the
// same for all of them. What a timer does is decided by the slot its Action signal is connected
// to.
template <int ControlIndex>
Window1Timer<ControlIndex>::Window1Timer(class Window1* owner)
    : fw::Timer(owner)
    , m_owner(owner)
{
}

Window1::Window1() = default;
Window1::~Window1() = default;

void Window1::Layout()
{
    setMenuBar(MenuBar1());
    setMenuBarVisible(true);
    setTitle(QStringLiteral("Torvane Control Panel"));
    // The size is fixed at 270 × 323, so controls placed at x = 320 and beyond lie outside the
    // visible part. Widening the window would reveal the two card tables there.
    setWidth(270);
    setHeight(323);
    setResizeable(false);
    setLiveResize(false);
    setMinWidth(64);
    setMinHeight(64);
    setMaxWidth(32000);
    setMaxHeight(32000);
    setFrame(0);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(false);
    setPlacement(0);
    setVisible(true);
    setFullScreen(false);
    setComposite(false);
    setHasBackColor(false);
    setBackColor(QColor(255, 255, 255));
    setMacProcID(0);
}

// Both halves must be done before a handler runs: Tests_Change, connected in the first, reaches
// the Shuffle box made in the second.
void Window1::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

void Window1::_CreateControls0()
{
    m_Tests = new fw::Listbox(this, QStringLiteral("Tests"));
    m_Tests->setTextUnit(0);
    m_Tests->setBounds(20, 35, 127, 82);
    m_Tests->setColumnCount(1);
    m_Tests->setGridLinesHorizontal(2);
    m_Tests->setGridLinesVertical(0);
    m_Tests->setTabIndex(0);
    // The list is filled by its Open handler, not here; the rows come from the test index.
    connect(m_Tests, &fw::Control::Open, this, &Window1::Tests_Open);
    connect(m_Tests, &fw::Listbox::Change, this, &Window1::Tests_Change);

    m_GroupBox1 = new fw::GroupBox(this, QStringLiteral("GroupBox1"));
    m_GroupBox1->setTextUnit(0);
    m_GroupBox1->setBounds(166, 19, 80, 76);
    m_GroupBox1->setCaption(QStringLiteral("Mode"));
    m_GroupBox1->setBold(true);
    m_GroupBox1->setTabIndex(1);

    m_MySee = new fw::RadioButton(this, QStringLiteral("MySee"));
    m_MySee->setContainer(m_GroupBox1);
    m_MySee->setTextUnit(0);
    m_MySee->setBounds(172, 37, 51, 20);
    m_MySee->setCaption(QStringLiteral("See"));
    m_MySee->setBold(true);
    // See is the mode that stays when the stored MyMode matches neither name in Event_Open.
    m_MySee->setValue(true);
    m_MySee->setTabIndex(0);
    connect(m_MySee, &fw::RadioButton::Action, this, &Window1::MySee_Action);

    m_SeeHear = new fw::RadioButton(this, QStringLiteral("SeeHear"));
    m_SeeHear->setContainer(m_GroupBox1);
    m_SeeHear->setTextUnit(0);
    m_SeeHear->setBounds(172, 59, 61, 32);
    m_SeeHear->setCaption(QStringLiteral("See/Hear"));
    m_SeeHear->setBold(true);
    m_SeeHear->setValue(false);
    m_SeeHear->setTabIndex(2);
    connect(m_SeeHear, &fw::RadioButton::Action, this, &Window1::SeeHear_Action);

    m_MyStart = new fw::PushButton(this, QStringLiteral("MyStart"));
    m_MyStart->setTextUnit(0);
    m_MyStart->setBounds(20, 283, 80, 20);
    m_MyStart->setCaption(QStringLiteral("Start"));
    m_MyStart->setBold(true);
    // Return starts a practice while none runs; MyStart_Action and MyStop_Action pass the default
    // role back and forth between the two buttons.
    m_MyStart->setDefault(true);
    m_MyStart->setTabIndex(2);
    connect(m_MyStart, &fw::PushButton::Action, this, &Window1::MyStart_Action);

    m_MyStop = new fw::PushButton(this, QStringLiteral("MyStop"));
    m_MyStop->setTextUnit(0);
    m_MyStop->setBounds(169, 283, 80, 20);
    m_MyStop->setCaption(QStringLiteral("Stop"));
    m_MyStop->setBold(true);
    m_MyStop->setDefault(false);
    m_MyStop->setTabIndex(3);
    connect(m_MyStop, &fw::PushButton::Action, this, &Window1::MyStop_Action);

    m_StaticText[1] = makeLabel(this, QStringLiteral("StaticText1"), 20, 16, 120, 20, QStringLiteral("Tests"), 2, 4);

    // The working table of the chosen test, out of view to the right: column 0 holds the question
    // and column 1 the answer. The practice reads its cards from here, whichever source filled it.
    m_Tests2 = new fw::Listbox(this, QStringLiteral("Tests2"));
    m_Tests2->setTextUnit(0);
    m_Tests2->setBounds(322, 7, 388, 123);
    m_Tests2->setColumnCount(2);
    m_Tests2->setColumnWidths(QStringLiteral("50%,50%"));
    m_Tests2->setGridLinesHorizontal(2);
    m_Tests2->setGridLinesVertical(2);
    m_Tests2->setTabStop(false);

    m_StaticText[2]
        = makeLabel(this, QStringLiteral("StaticText2"), 320, -20, 390, 20, QStringLiteral("Selected Test Q/A"), 2, 6);

    // Holds the built-in test, also out of view. Tests_Change copies it into Tests2 when the first
    // row is chosen, so these rows themselves stay unchanged.
    m_DefaultTest = new fw::Listbox(this, QStringLiteral("DefaultTest"));
    m_DefaultTest->setTextSize(12);
    m_DefaultTest->setTextUnit(0);
    m_DefaultTest->setBounds(325, 173, 562, 214);
    m_DefaultTest->setTextFont(QStringLiteral("Arial"));
    m_DefaultTest->setColumnCount(2);
    m_DefaultTest->setColumnWidths(QStringLiteral("50%, 50%"));
    m_DefaultTest->setGridLinesHorizontal(2);
    m_DefaultTest->setGridLinesVertical(2);
    m_DefaultTest->setTabStop(false);
    m_DefaultTest->setInitialValue(BuiltInTest::text());

    m_StaticText[3] = makeLabel(
        this, QStringLiteral("StaticText3"), 322, 148, 565, 20, QStringLiteral("Default Test (Bridge Bids)"), 2, 8);
    m_StaticText[4]
        = makeLabel(this, QStringLiteral("StaticText4"), 20, 131, 92, 20, QStringLiteral("Selected Test:"), 1, 9);

    m_TestSelected = new fw::TextField(this, QStringLiteral("TestSelected"));
    m_TestSelected->setTextUnit(0);
    m_TestSelected->setBounds(115, 132, 134, 22);
    m_TestSelected->setText(QString());
    m_TestSelected->setAlignment(2);
    m_TestSelected->setReadOnly(true);
    m_TestSelected->setLimitText(0);
    m_TestSelected->setTabIndex(10);

    // Keeps keys shut for one second after an answer is shown. Mode 0 leaves it idle until
    // Event_KeyDown arms it with mode 1; the other timers here start idle in the same way.
    m_WaitTimer = new Window1Timer<13>(this);
    m_WaitTimer->setObjectName(QStringLiteral("WaitTimer"));
    m_WaitTimer->setPeriod(1000);
    m_WaitTimer->setMode(0);
    connect(m_WaitTimer, &fw::Timer::Action, this, &Window1::WaitTimer_Action);

    m_RateSlider = new fw::Slider(this, QStringLiteral("RateSlider"));
    m_RateSlider->setBounds(20, 259, 229, 16);
    m_RateSlider->setMinimum(125);
    m_RateSlider->setMaximum(200);
    m_RateSlider->setValue(162);
    m_RateSlider->setLineStep(1);
    m_RateSlider->setPageStep(20);
    m_RateSlider->setLiveScroll(true);
    m_RateSlider->setTickStyle(0);
    m_RateSlider->setTabIndex(11);
    // Connected after the value 162 is set, so building the control does not overwrite the loaded
    // SpeakingRate. The Open handler then puts the stored rate on the slider.
    connect(m_RateSlider, &fw::Slider::ValueChanged, this, &Window1::RateSlider_ValueChanged);
    connect(m_RateSlider, &fw::Control::Open, this, &Window1::RateSlider_Open);

    m_StaticText[5]
        = makeLabel(this, QStringLiteral("StaticText5"), 80, 233, 98, 20, QStringLiteral("Speaking Rate"), 2, 12);
    m_StaticText[6] = makeLabel(this, QStringLiteral("StaticText6"), 15, 233, 36, 20, QStringLiteral("Slow"), 1, 13);
    m_StaticText[7] = makeLabel(this, QStringLiteral("StaticText7"), 210, 233, 36, 20, QStringLiteral("Fast"), 3, 14);

    m_SnoozeTimer = new Window1Timer<18>(this);
    m_SnoozeTimer->setObjectName(QStringLiteral("SnoozeTimer"));
    // 300000 ms, so a snoozed card returns after 5 minutes. The status menu arms this timer;
    // nothing in this window does.
    m_SnoozeTimer->setPeriod(300000);
    m_SnoozeTimer->setMode(0);
    connect(m_SnoozeTimer, &fw::Timer::Action, this, &Window1::SnoozeTimer_Action);

    m_TorvaneSpeedSlider = new fw::Slider(this, QStringLiteral("TorvaneSpeedSlider"));
    m_TorvaneSpeedSlider->setBounds(20, 190, 229, 16);
    // The slider's value is the interval in milliseconds: from 200 ms to 1800000 ms, which is 30
    // minutes. The number labels below it are placed by hand, so a change of range or width means
    // moving them too.
    m_TorvaneSpeedSlider->setMinimum(200);
    m_TorvaneSpeedSlider->setMaximum(1800000);
    m_TorvaneSpeedSlider->setValue(300000);
    m_TorvaneSpeedSlider->setLineStep(1);
    m_TorvaneSpeedSlider->setPageStep(1);
    m_TorvaneSpeedSlider->setLiveScroll(true);
    m_TorvaneSpeedSlider->setTickStyle(0);
    m_TorvaneSpeedSlider->setTabIndex(15);
    // As with the rate slider, connecting after the value is set keeps the 300000 given here from
    // replacing the stored ThisInterval.
    connect(m_TorvaneSpeedSlider, &fw::Slider::ValueChanged, this, &Window1::TorvaneSpeedSlider_ValueChanged);
    connect(m_TorvaneSpeedSlider, &fw::Control::Open, this, &Window1::TorvaneSpeedSlider_Open);

    m_StaticText[8]
        = makeLabel(this, QStringLiteral("StaticText8"), 17, 164, 70, 20, QStringLiteral("Intervals"), 2, 16);
    m_StaticText[9] = makeLabel(this, QStringLiteral("StaticText9"), 230, 207, 18, 20, QStringLiteral("30"), 2, 17);
    m_StaticText[10] = makeLabel(this, QStringLiteral("StaticText10"), 55, 207, 18, 20, QStringLiteral("5"), 2, 18);
    m_StaticText[11] = makeLabel(this, QStringLiteral("StaticText11"), 89, 207, 18, 20, QStringLiteral("10"), 2, 19);
    m_StaticText[12] = makeLabel(this, QStringLiteral("StaticText12"), 124, 207, 18, 20, QStringLiteral("15"), 2, 20);
    m_StaticText[13] = makeLabel(this, QStringLiteral("StaticText13"), 160, 207, 18, 20, QStringLiteral("20"), 2, 21);
    m_StaticText[14] = makeLabel(this, QStringLiteral("StaticText14"), 195, 207, 18, 20, QStringLiteral("25"), 2, 22);
    // The caption is only a filler until TorvaneSpeedSlider_Open writes the real interval.
    m_Speed = makeLabel(this, QStringLiteral("Speed"), 159, 164, 87, 20, QStringLiteral("9.9 Min"), 2, 23);
    m_Speed->setTextSize(16);

    m_IntervalTimer = new Window1Timer<28>(this);
    m_IntervalTimer->setObjectName(QStringLiteral("IntervalTimer"));
    // Replaced by the slider's value when the slider opens, and again on each change of it.
    m_IntervalTimer->setPeriod(1000);
    m_IntervalTimer->setMode(0);
    connect(m_IntervalTimer, &fw::Timer::Action, this, &Window1::IntervalTimer_Action);

    m_StaticText[15] = makeLabel(this, QStringLiteral("StaticText15"), 28, 207, 18, 20, QStringLiteral("1"), 2, 24);
}

void Window1::_CreateControls1()
{
    m_LaserSound = new fw::CheckBox(this, QStringLiteral("LaserSound"));
    m_LaserSound->setTextUnit(0);
    m_LaserSound->setBounds(156, 102, 59, 20);
    m_LaserSound->setCaption(QStringLiteral("Laser"));
    m_LaserSound->setBold(true);
    m_LaserSound->setValue(false);
    m_LaserSound->setTabIndex(25);
    connect(m_LaserSound, &fw::CheckBox::Action, this, &Window1::LaserSound_Action);
    connect(m_LaserSound, &fw::Control::Open, this, &Window1::LaserSound_Open);

    // Takes the red Shuffle sign away one second after IntervalTimer_Action shows it.
    m_ShuffleTimer = new Window1Timer<31>(this);
    m_ShuffleTimer->setObjectName(QStringLiteral("ShuffleTimer"));
    m_ShuffleTimer->setPeriod(1000);
    m_ShuffleTimer->setMode(0);
    connect(m_ShuffleTimer, &fw::Timer::Action, this, &Window1::ShuffleTimer_Action);

    m_ShuffleSign = makeLabel(this, QStringLiteral("ShuffleSign"), 20, 149, 93, 20, QStringLiteral("Shuffle"), 2, 26);
    m_ShuffleSign->setTextColor(QColor(255, 0, 0));
    m_ShuffleSign->setVisible(false);

    m_QCount = makeLabel(this, QStringLiteral("QCount"), 6, 7, 24, 20, QString(), 2, 27);

    m_Shuffle = new fw::CheckBox(this, QStringLiteral("Shuffle"));
    m_Shuffle->setTextUnit(0);
    m_Shuffle->setBounds(215, 102, 38, 20);
    m_Shuffle->setCaption(QStringLiteral("Sh"));
    m_Shuffle->setBold(true);
    // Only the starting state: Event_Open sets the box to the stored choice.
    m_Shuffle->setValue(true);
    m_Shuffle->setTabIndex(29);
    connect(m_Shuffle, &fw::CheckBox::Action, this, &Window1::Shuffle_Action);
}

// Only the About entry is handled by the window; the application object registers the handlers for
// update check, help, print and maintenance.
void Window1::AddMenuHandlers()
{
    _AddMenuHandler(QStringLiteral("CheckforUpdateAbout"), [this] { return _CheckforUpdateAbout_Action(); });
}

bool Window1::_CheckforUpdateAbout_Action()
{
    AboutBox()->Show();
    return true;
}

// Looks the item up by name on every call instead of keeping a pointer. The result is null when
// the window has no menu bar, so callers of the accessors below must check it. The names have to
// match those given to the items when the bar is built.
fw::MenuItem* Window1::menuItem(const QString& name) const
{
    fw::MenuBar* bar = MenuBar();
    return bar ? bar->find(name) : nullptr;
}

fw::MenuItem* Window1::HelpMenu() const
{
    return menuItem(QStringLiteral("HelpMenu"));
}
fw::MenuItem* Window1::HelpShow() const
{
    return menuItem(QStringLiteral("HelpShow"));
}
fw::AppleMenuItem* Window1::CheckforUpdateMenu() const
{
    // The cast gives null both for a missing item and for one that is not an AppleMenuItem.
    return dynamic_cast<fw::AppleMenuItem*>(menuItem(QStringLiteral("CheckforUpdateMenu")));
}
fw::AppleMenuItem* Window1::CheckforUpdateAbout() const
{
    return dynamic_cast<fw::AppleMenuItem*>(menuItem(QStringLiteral("CheckforUpdateAbout")));
}
fw::MenuItem* Window1::CheckforUpdateCheckNow() const
{
    return menuItem(QStringLiteral("CheckforUpdateCheckNow"));
}
fw::MenuItem* Window1::MaintenanceMenu() const
{
    return menuItem(QStringLiteral("MaintenanceMenu"));
}
fw::MenuItem* Window1::MaintenanceShowMaintenance() const
{
    return menuItem(QStringLiteral("MaintenanceShowMaintenance"));
}
fw::MenuItem* Window1::EditMenu() const
{
    return menuItem(QStringLiteral("EditMenu"));
}
fw::MenuItem* Window1::EditSelectAll() const
{
    return menuItem(QStringLiteral("EditSelectAll"));
}
fw::MenuItem* Window1::UntitledMenu0() const
{
    return menuItem(QStringLiteral("UntitledMenu0"));
}
fw::MenuItem* Window1::EditClear() const
{
    return menuItem(QStringLiteral("EditClear"));
}
fw::MenuItem* Window1::EditPaste() const
{
    return menuItem(QStringLiteral("EditPaste"));
}
fw::MenuItem* Window1::EditCopy() const
{
    return menuItem(QStringLiteral("EditCopy"));
}
fw::MenuItem* Window1::EditCut() const
{
    return menuItem(QStringLiteral("EditCut"));
}
fw::MenuItem* Window1::UntitledMenu1() const
{
    return menuItem(QStringLiteral("UntitledMenu1"));
}
fw::MenuItem* Window1::EditUndo() const
{
    return menuItem(QStringLiteral("EditUndo"));
}
fw::MenuItem* Window1::FileMenu() const
{
    return menuItem(QStringLiteral("FileMenu"));
}
fw::MenuItem* Window1::FilePrint() const
{
    return menuItem(QStringLiteral("FilePrint"));
}

// ---- Test list and card order

void Window1::getIndex()
{
    // Rows are appended without clearing the list, so a second call would double them. The order
    // of the index matters, because Tests_Change treats row 0 as the built-in test.
    for (const QString& name : TestStore::readIndex().names)
        Tests()->AddRow(name);
}

// Replaces the table with the cards of the selected test. The reader hands over one card at a
// time; each adds a row with its question, and LastIndex then names that new row for the answer.
// If no card is delivered the table stays empty. A row must be selected, since its name is what is
// looked up.
void Window1::getFileData()
{
    Tests2()->DeleteAllRows();
    TestStore::readFileData(Tests()->Cell(Tests()->ListIndex(), 0), [this](TestStore::Card&& card) {
        Tests2()->AddRow(card.question);
        Tests2()->setCell(Tests2()->LastIndex(), 1, card.answer);
    });
}

void Window1::Tests_Open(fw::Control*)
{
    getIndex();
}

// Stops any practice first, so the cards are not replaced underneath a running one. Clearing the
// selection (row -1) empties the name field, which makes MyStart_Action refuse to start even
// though the old cards are still in the table.
void Window1::Tests_Change(fw::Listbox*)
{
    MyStop()->Push();
    const int row = Tests()->ListIndex();
    if (row < 0) {
        TestSelected()->setText(QString());
        TestSelected()->Refresh();
        return;
    }
    const QString name = Tests()->Cell(row, 0);
    // The built-in test is recognised by its position, not its name: whatever stands first in the
    // list gets the cards of DefaultTest and no file is read.
    if (row == 0) {
        Tests2()->DeleteAllRows();
        for (int i = 0; i < DefaultTest()->ListCount(); ++i) {
            Tests2()->AddRow(DefaultTest()->Cell(i, 0));
            Tests2()->setCell(Tests2()->LastIndex(), 1, DefaultTest()->Cell(i, 1));
        }
    } else {
        getFileData();
    }
    // This is the last index, not the number of cards: 4 cards give 3, an empty table gives -1. It
    // must be set before ShuffleNDoAgain, which sizes the order from it.
    Module1::PointerCount = Tests2()->ListCount() - 1;
    ShuffleNDoAgain();
    TestSelected()->setText(name);
    TestSelected()->SetFocus();
}

// Builds the card order anew: rows 0 to PointerCount in sequence, then mixed if Shuffle is ticked.
// With PointerCount 3 the array is 0, 1, 2, 3 and may become 2, 0, 3, 1; with -1 it is empty.
// Pointer is left alone, so a caller in the middle of a practice has to reset it.
void Window1::ShuffleNDoAgain()
{
    const int32_t count = std::max<int32_t>(Module1::PointerCount + 1, 0);
    Module1::PointerArray.resize(count);
    for (int32_t i = 0; i < count; ++i)
        Module1::PointerArray[i] = i;
    if (Shuffle()->Value())
        std::shuffle(Module1::PointerArray.begin(), Module1::PointerArray.end(), *QRandomGenerator::global());
}

// ---- Practice

QString Window1::currentCard(int column) const
{
    // With the order 2, 0, 3, 1 and Pointer 1 the card is row 0 of the table. A position outside
    // the order gives an empty text instead of reading past the array.
    const int32_t at = Module1::Pointer;
    if (at < 0 || at >= Module1::PointerArray.size())
        return QString();
    return Tests2()->Cell(Module1::PointerArray.at(at), column);
}

// Shows Module1::TheText, so that must be set first. Both modes draw it on the overlay; See/Hear
// speaks it as well. Speech still works when there is no overlay.
void Window1::presentText()
{
    if (MySee()->Value()) {
        if (Module1::w)
            Module1::w->drawwindow();
    } else if (SeeHear()->Value()) {
        if (Module1::w)
            Module1::w->drawwindow();
        fw::Speak(Module1::TheText, true);
    }
}

void Window1::MyStart_Action(fw::PushButton*)
{
    // The field is empty exactly when no test has been chosen since the last clearing. Both
    // refusals come before any state changes, so the controls stay usable after the message.
    if (TestSelected()->Text().isEmpty()) {
        fw::MsgBox(QStringLiteral("First, click on a Test!"));
        return;
    }
    // A test without cards has no card to show: refuse rather than read one that isn't there.
    if (Module1::PointerArray.isEmpty() || Module1::PointerCount < 0) {
        fw::MsgBox(kNoCards);
        return;
    }
    NowRunning = true;
    // Mode, laser, test list and shuffle are locked for the whole practice. MyStop_Action unlocks
    // the same four, so a control added here has to be added there too.
    GroupBox1()->setEnabled(false);
    LaserSound()->setEnabled(false);
    Tests()->setEnabled(false);
    Shuffle()->setEnabled(false);
    MyStart()->setDefault(false);
    MyStop()->setDefault(true);
    if (Module1::w)
        Module1::w->Show();
    // Mixes again on every start, so repeating the same test without choosing it anew still brings
    // a new order.
    if (Shuffle()->Value())
        std::shuffle(Module1::PointerArray.begin(), Module1::PointerArray.end(), *QRandomGenerator::global());
    // Must precede currentCard, which reads the card at this position. The counter shows it from
    // 1, so position 0 appears as 1.
    Module1::Pointer = 0;
    QCount()->setText(fw::Str(Module1::Pointer + 1));
    Module1::TheText = currentCard(0);
    if (LaserSound()->Value()) {
        if (const fw::SoundPtr laser = _x_Laser::Laser())
            laser->Play();
    }
    presentText();
    // A start presents a fresh card, so one still put off by the snooze is not brought back on top
    // of it.
    SnoozeTimer()->setMode(0);
}

// Also reached by pushing the button from code: when the selection changes and when the test
// editor opens. It therefore has to work when no practice is running. Pointer and TheText keep
// their values; the next start sets them again.
void Window1::MyStop_Action(fw::PushButton*)
{
    NowRunning = false;
    IntervalTimer()->setMode(0);
    // A pending right-arrow wait or snooze would act on a practice that no longer runs.
    WaitTimer()->setMode(0);
    SnoozeTimer()->setMode(0);
    fw::Speak(QStringLiteral(" "), true);
    if (Module1::w)
        Module1::w->Hide();
    MyStop()->setDefault(false);
    MyStart()->setDefault(true);
    GroupBox1()->setEnabled(true);
    LaserSound()->setEnabled(true);
    Tests()->setEnabled(true);
    Shuffle()->setEnabled(true);
    QCount()->setText(QString());
}

// Ignores the string passed in and asks the keyboard which key is down, testing the codes in turn
// so that one key acts per event. It returns true on every path, also when keys are shut.
bool Window1::Event_KeyDown(const QString&)
{
    if (!NowRunning)
        return true;
    if (fw::Keyboard::AsyncKeyDown(123)) {
        // Without a channel there is nothing to pause.
        if (Module1::sc && !Module1::sc->PauseEndOfWord())
            fw::MsgBox(QStringLiteral("Can't Pause End of Word."));
        // Shows the question again, for instance after the answer. NowRunning stays true, so this
        // can be repeated at once.
        Module1::TheText = currentCard(0);
        presentText();
    } else if (fw::Keyboard::AsyncKeyDown(124)) {
        fw::Speak(QStringLiteral(" "), true);
        // Column 1 is the answer to the card whose question is in column 0; Pointer does not move.
        Module1::TheText = currentCard(1);
        presentText();
        // Shuts the keys until WaitTimer_Action opens them, so a key held down does not present
        // the answer again and again.
        NowRunning = false;
        WaitTimer()->setMode(1);
    } else if (fw::Keyboard::AsyncKeyDown(125)) {
        fw::Speak(QStringLiteral(" "), true);
        // The card is finished: the overlay is hidden below and keys stay shut until the interval
        // has passed and IntervalTimer_Action shows the next card. Only Stop ends this wait early.
        IntervalTimer()->setMode(1);
        NowRunning = false;
        if (Module1::w)
            Module1::w->Hide();
    }
    return true;
}

// Moves on to the next card and opens the keys again. After the last card the practice starts over
// instead of ending: with 4 cards PointerCount is 3, so moving from position 3 gives 4, which is
// past the end and goes back to 0.
void Window1::IntervalTimer_Action(fw::Timer*)
{
    Module1::Pointer = Module1::Pointer + 1;
    if (Module1::Pointer > Module1::PointerCount) {
        if (Shuffle()->Value()) {
            ShuffleSign()->setVisible(true);
            ShuffleTimer()->setMode(1);
        }
        // Runs even when Shuffle is off, which puts the cards back in table order for the new
        // round.
        ShuffleNDoAgain();
        Module1::Pointer = 0;
    }
    QCount()->setText(fw::Str(Module1::Pointer + 1));
    // The key that started the interval hid the overlay, so it must be shown again before the card
    // is drawn.
    if (Module1::w)
        Module1::w->Show();
    Module1::TheText = currentCard(0);
    if (LaserSound()->Value()) {
        if (const fw::SoundPtr laser = _x_Laser::Laser())
            laser->Play();
    }
    presentText();
    NowRunning = true;
}

// Ends the pause after an answer. Stop disarms the timer, as otherwise this would mark a stopped
// practice as running.
void Window1::WaitTimer_Action(fw::Timer*)
{
    NowRunning = true;
}

// Draws directly rather than through presentText, so the card comes back silently in See/Hear mode
// too. TheText is still the snoozed card's text, whether question or answer.
void Window1::SnoozeTimer_Action(fw::Timer*)
{
    if (Module1::w) {
        Module1::w->Show();
        Module1::w->drawwindow();
    }
}

void Window1::ShuffleTimer_Action(fw::Timer*)
{
    ShuffleSign()->setVisible(false);
}

// ---- Practice settings

void Window1::MySee_Action(fw::RadioButton*)
{
    // Event_Open compares the stored mode with this word and with SeeHear, so the spellings must
    // stay the same in both places.
    prefModule::MyMode = QStringLiteral("See");
}

void Window1::SeeHear_Action(fw::RadioButton*)
{
    prefModule::MyMode = QStringLiteral("SeeHear");
}

void Window1::LaserSound_Open(fw::Control*)
{
    LaserSound()->setValue(prefModule::MyLaser);
}

void Window1::LaserSound_Action(fw::CheckBox*)
{
    prefModule::MyLaser = LaserSound()->Value();
}

// Only records the choice. The card order itself changes at the next start, the next chosen test
// or the next round.
void Window1::Shuffle_Action(fw::CheckBox*)
{
    prefModule::MyShuffle = Shuffle()->Value();
}

void Window1::RateSlider_Open(fw::Control*)
{
    RateSlider()->setValue(prefModule::SpeakingRate);
}

void Window1::RateSlider_ValueChanged(fw::Slider*)
{
    // Without a speech channel there is no rate to read back: keep the slider's.
    if (!Module1::sc) {
        prefModule::SpeakingRate = RateSlider()->Value();
        return;
    }
    // The rate is read back after it is set, so the preference holds what the speech channel
    // reports, which need not equal the slider's value.
    Module1::sc->setRate(static_cast<double>(RateSlider()->Value()));
    prefModule::SpeakingRate = fw::whole(Module1::sc->Rate());
}

// Turns milliseconds into minutes with one decimal: a tenth of a minute is 6000 ms, so 450000
// gives 75 tenths and shows 7.5. Working in whole tenths keeps further decimals out of the label.
void Window1::showInterval(int value)
{
    const int32_t tenths = fw::whole(static_cast<double>(value) / 6000.0);
    const double minutes = static_cast<double>(tenths) / 10.0;
    Speed()->setText(fw::Str(minutes) + QStringLiteral(" Min"));
    Speed()->Refresh();
}

// Brings back the stored interval and sets both the label and the timer from it, so the first
// practice does not run with the one second given at creation.
void Window1::TorvaneSpeedSlider_Open(fw::Control*)
{
    TorvaneSpeedSlider()->setValue(prefModule::ThisInterval);
    showInterval(TorvaneSpeedSlider()->Value());
    IntervalTimer()->setPeriod(TorvaneSpeedSlider()->Value());
}

void Window1::TorvaneSpeedSlider_ValueChanged(fw::Slider*)
{
    const int v = TorvaneSpeedSlider()->Value();
    showInterval(v);
    const int32_t tenths = fw::whole(static_cast<double>(v) / 6000.0);
    // An interval shown as 0.1 Min lasts exactly 6000 ms: a slider value of 8000 gives 1 tenth, so
    // the period becomes 6000. Other values are used unchanged, and the preference keeps the
    // slider's own value in either case.
    IntervalTimer()->setPeriod(tenths == 1 ? 6000 : v);
    prefModule::ThisInterval = v;
}

// Restores position, mode and shuffle, while the laser box and the sliders restore themselves in
// their own Open handlers. The leading :: is needed because inside the class the plain name means
// the class, not the function that returns the window.
void Window1::Event_Open()
{
    ::Window1()->setTop(prefModule::Window1Top);
    ::Window1()->setLeft(prefModule::Window1Left);
    if (fw::TextEquals(prefModule::MyMode, QStringLiteral("See")))
        MySee()->setValue(true);
    else if (fw::TextEquals(prefModule::MyMode, QStringLiteral("SeeHear")))
        SeeHear()->setValue(true);
    Shuffle()->setValue(prefModule::MyShuffle);
}

// Keeps the position up to date in memory on every move; it reaches the disk only when the window
// closes.
void Window1::Event_Moved()
{
    prefModule::Window1Top = ::Window1()->Top();
    prefModule::Window1Left = ::Window1()->Left();
}

// Closing the panel ends the whole program, also when the status menu's quit entry closes it. The
// preferences are saved before quitting is requested, since the handlers above only change them in
// memory.
void Window1::Event_Close()
{
    prefModule::savePrefs();
    fw::Quit(0);
}

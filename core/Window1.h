// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Timer.h"
#include "framework/Window.h"

namespace fw {
// Declares the control panel window and a timer template that ties a timer to its window. The
// window keeps a raw pointer to each control and timer and hands it out through a getter, while
// menu items have getters but no field. Event handlers take the control concerned as their
// argument, and the work they share sits in methods without arguments or results, so it passes
// through state. The forward declarations suffice because the header uses these types only as
// pointers.
class CheckBox;
class GroupBox;
class Label;
class Listbox;
class MenuItem;
class AppleMenuItem;
class PushButton;
class RadioButton;
class Slider;
class TextField;
} // namespace fw

// Needed ahead of the template, which stores and returns a Window1 pointer before the class is
// defined.
class Window1;

//! The practice timers: a timer that knows its window and its place among the controls.
template <int ControlIndex> class Window1Timer : public fw::Timer
{
public:
    // Only declared here: as a template member, its body must be visible, or explicitly
    // instantiated, for each ControlIndex in use.
    explicit Window1Timer(Window1* owner);
    Window1* ownerWindow() const { return m_owner; }
    // The index is part of the type, so Window1Timer<3> and Window1Timer<4> are distinct classes.
    // It cannot be read through the fw::Timer pointers the window hands out.
    static constexpr int controlIndex = ControlIndex;

private:
    // Has no initializer, so the constructor must set it. The pointer does not keep the window
    // alive.
    Window1* m_owner;
};

//! The control panel: test list, mode, laser, shuffle, interval, rate, Start and Stop.
class Window1 : public fw::Window
{
    Q_OBJECT
public:
    Window1();
    ~Window1() override;

    // Public and without a setter, so a change made from outside raises no notice in the window.
    bool NowRunning = false;

    // The getters return the field as it is: null until the control has been made. Their const
    // covers the pointer only, so callers can still change the control.
    fw::Listbox* Tests() const { return m_Tests; }
    fw::GroupBox* GroupBox1() const { return m_GroupBox1; }
    fw::RadioButton* MySee() const { return m_MySee; }
    fw::RadioButton* SeeHear() const { return m_SeeHear; }
    fw::PushButton* MyStart() const { return m_MyStart; }
    fw::PushButton* MyStop() const { return m_MyStop; }
    // The number in the name is the array index, here 1.
    fw::Label* StaticText1() const { return m_StaticText[1]; }
    fw::Listbox* Tests2() const { return m_Tests2; }
    fw::Label* StaticText2() const { return m_StaticText[2]; }
    fw::Listbox* DefaultTest() const { return m_DefaultTest; }
    fw::Label* StaticText3() const { return m_StaticText[3]; }
    fw::Label* StaticText4() const { return m_StaticText[4]; }
    fw::TextField* TestSelected() const { return m_TestSelected; }
    fw::Timer* WaitTimer() const { return m_WaitTimer; }
    fw::Slider* RateSlider() const { return m_RateSlider; }
    fw::Label* StaticText5() const { return m_StaticText[5]; }
    fw::Label* StaticText6() const { return m_StaticText[6]; }
    fw::Label* StaticText7() const { return m_StaticText[7]; }
    fw::Timer* SnoozeTimer() const { return m_SnoozeTimer; }
    fw::Slider* TorvaneSpeedSlider() const { return m_TorvaneSpeedSlider; }
    fw::Label* StaticText8() const { return m_StaticText[8]; }
    fw::Label* StaticText9() const { return m_StaticText[9]; }
    fw::Label* StaticText10() const { return m_StaticText[10]; }
    fw::Label* StaticText11() const { return m_StaticText[11]; }
    fw::Label* StaticText12() const { return m_StaticText[12]; }
    fw::Label* StaticText13() const { return m_StaticText[13]; }
    fw::Label* StaticText14() const { return m_StaticText[14]; }
    fw::Label* Speed() const { return m_Speed; }
    fw::Timer* IntervalTimer() const { return m_IntervalTimer; }
    fw::Label* StaticText15() const { return m_StaticText[15]; }
    fw::CheckBox* LaserSound() const { return m_LaserSound; }
    fw::Timer* ShuffleTimer() const { return m_ShuffleTimer; }
    fw::Label* ShuffleSign() const { return m_ShuffleSign; }
    fw::Label* QCount() const { return m_QCount; }
    fw::CheckBox* Shuffle() const { return m_Shuffle; }

    // The Open handlers receive a plain fw::Control; code that needs the listbox itself can take
    // it from Tests().
    void Tests_Open(fw::Control* c);
    void Tests_Change(fw::Listbox* c);
    void MySee_Action(fw::RadioButton* c);
    void SeeHear_Action(fw::RadioButton* c);
    void MyStart_Action(fw::PushButton* c);
    void MyStop_Action(fw::PushButton* c);
    void WaitTimer_Action(fw::Timer* c);
    void RateSlider_ValueChanged(fw::Slider* c);
    void RateSlider_Open(fw::Control* c);
    void SnoozeTimer_Action(fw::Timer* c);
    void TorvaneSpeedSlider_ValueChanged(fw::Slider* c);
    void TorvaneSpeedSlider_Open(fw::Control* c);
    void IntervalTimer_Action(fw::Timer* c);
    void LaserSound_Action(fw::CheckBox* c);
    void LaserSound_Open(fw::Control* c);
    void ShuffleTimer_Action(fw::Timer* c);
    void Shuffle_Action(fw::CheckBox* c);

    fw::MenuItem* HelpMenu() const;
    fw::MenuItem* HelpShow() const;
    // AppleMenuItem is only forward-declared here, so a caller must include its full definition
    // before using its members.
    fw::AppleMenuItem* CheckforUpdateMenu() const;
    fw::AppleMenuItem* CheckforUpdateAbout() const;
    fw::MenuItem* CheckforUpdateCheckNow() const;
    fw::MenuItem* MaintenanceMenu() const;
    fw::MenuItem* MaintenanceShowMaintenance() const;
    fw::MenuItem* EditMenu() const;
    fw::MenuItem* EditSelectAll() const;
    fw::MenuItem* UntitledMenu0() const;
    fw::MenuItem* EditClear() const;
    fw::MenuItem* EditPaste() const;
    fw::MenuItem* EditCopy() const;
    fw::MenuItem* EditCut() const;
    fw::MenuItem* UntitledMenu1() const;
    fw::MenuItem* EditUndo() const;
    fw::MenuItem* FileMenu() const;
    fw::MenuItem* FilePrint() const;

    // Takes no argument and returns bool, the shape of fw::MenuHandler, so a lambda that captures
    // the window can serve as the handler.
    bool _CheckforUpdateAbout_Action();

    void getIndex();
    void getFileData();
    void ShuffleNDoAgain();

protected:
    void Layout() override;
    void CreateControls() override;
    // Virtual, so a subclass can replace either of these two steps on its own.
    virtual void _CreateControls0();
    virtual void _CreateControls1();
    void AddMenuHandlers() override;
    void Event_Open() override;
    void Event_Close() override;
    void Event_Moved() override;
    bool Event_KeyDown(const QString& key) override;

private:
    void presentText();
    QString currentCard(int column) const;
    void showInterval(int value);
    fw::MenuItem* menuItem(const QString& name) const;

    // These raw pointers free nothing when the window goes; the controls' lifetime has to be
    // managed apart from them.
    fw::Listbox* m_Tests = nullptr;
    fw::GroupBox* m_GroupBox1 = nullptr;
    fw::RadioButton* m_MySee = nullptr;
    fw::RadioButton* m_SeeHear = nullptr;
    fw::PushButton* m_MyStart = nullptr;
    fw::PushButton* m_MyStop = nullptr;
    // Indexed by label number, with all 16 entries starting null. Labels 1 to 15 have getters and
    // entry 0 has none; a StaticText16 would need a larger array.
    fw::Label* m_StaticText[16] = {};
    fw::Listbox* m_Tests2 = nullptr;
    fw::Listbox* m_DefaultTest = nullptr;
    fw::TextField* m_TestSelected = nullptr;
    fw::Timer* m_WaitTimer = nullptr;
    fw::Slider* m_RateSlider = nullptr;
    fw::Timer* m_SnoozeTimer = nullptr;
    fw::Slider* m_TorvaneSpeedSlider = nullptr;
    fw::Label* m_Speed = nullptr;
    fw::Timer* m_IntervalTimer = nullptr;
    fw::CheckBox* m_LaserSound = nullptr;
    fw::Timer* m_ShuffleTimer = nullptr;
    fw::Label* m_ShuffleSign = nullptr;
    fw::Label* m_QCount = nullptr;
    fw::CheckBox* m_Shuffle = nullptr;
};

//! The one live control panel, made when there is none.
class Window1* Window1();

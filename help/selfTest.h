// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Window.h"

namespace fw {
class Control;
class Label;
class PushButton;
} // namespace fw

//! The self-test dialog: the running version and the button that starts the update check.
class selfTest : public fw::Window
{
    Q_OBJECT
public:
    selfTest();
    ~selfTest() override;

    fw::Label* StaticText1() const { return m_StaticText1; }
    fw::Label* StaticText2() const { return m_StaticText2; }
    fw::PushButton* PushButton1() const { return m_PushButton1; }

    void StaticText2_Open(fw::Control* c);
    void PushButton1_Action(fw::PushButton* c);

protected:
    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

private:
    fw::Label* m_StaticText1 = nullptr;
    fw::Label* m_StaticText2 = nullptr;
    fw::PushButton* m_PushButton1 = nullptr;
};

//! The one live self-test dialog, made when there is none.
class selfTest* selfTest();
//! The live self-test dialog, or nullptr when none is open: closing it makes none.
class selfTest* selfTestIfOpen();

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Window.h"

namespace fw {
class Control;
class Label;
class PushButton;
} // namespace fw

//! The About box: the product, the running version, credits, and the author's mail
//! address and the maker's web site.
class AboutBox : public fw::Window
{
    Q_OBJECT
public:
    AboutBox();
    ~AboutBox() override;

    fw::PushButton* PushButton1() const { return m_PushButton1; }
    fw::PushButton* PushButton2() const { return m_PushButton2; }
    fw::Label* StaticText2() const { return m_StaticText2; }
    fw::Label* StaticText1() const { return m_StaticText1; }
    fw::Label* StaticText3() const { return m_StaticText3; }
    fw::Label* StaticText4() const { return m_StaticText4; }

    void PushButton1_Action(fw::PushButton* c);
    void PushButton2_Action(fw::PushButton* c);
    void StaticText4_Open(fw::Control* c);

protected:
    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

private:
    fw::PushButton* m_PushButton1 = nullptr;
    fw::PushButton* m_PushButton2 = nullptr;
    fw::Label* m_StaticText2 = nullptr;
    fw::Label* m_StaticText1 = nullptr;
    fw::Label* m_StaticText3 = nullptr;
    fw::Label* m_StaticText4 = nullptr;
};

//! The one live About box, made when there is none.
class AboutBox* AboutBox();

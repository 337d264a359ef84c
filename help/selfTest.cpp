// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/selfTest.h"

#include "framework/Application.h"
#include "framework/Label.h"
#include "framework/PushButton.h"
#include "help/updateWindow.h"

#include <QPointer>

namespace {
// Shows the running version and a button that starts the update check. g_selfTest refers to the
// one dialog: selfTest() makes it when needed, while selfTestIfOpen() only looks. The button runs
// the update window modally; that window closes this dialog from its own open event, so the
// button's handler cannot count on the dialog being there afterwards.
QPointer<class selfTest> g_selfTest;
}

class selfTest* selfTest()
{
    return fw::liveWindow(g_selfTest);
}

// The QPointer turns null when the dialog is deleted, so it is tested before isLive() is called
// through it. A dialog that still exists but is not live gives nullptr as well.
class selfTest* selfTestIfOpen()
{
    return g_selfTest && g_selfTest->isLive() ? g_selfTest.data() : nullptr;
}

selfTest::selfTest() = default;
selfTest::~selfTest() = default;

void selfTest::Layout()
{
    setTitle(QStringLiteral("Self Test"));
    setWidth(212);
    setHeight(102);
    setPlacement(0);
    setFrame(0);
    setCloseButton(true);
    setResizeable(false);
    setMinimizeButton(false);
    setMaximizeButton(false);
    setVisible(true);
}

void selfTest::CreateControls()
{
    _CreateControls0();
}

void selfTest::_CreateControls0()
{
    m_StaticText1 = new fw::Label(this, QStringLiteral("StaticText1"));
    m_StaticText1->setTextUnit(0);
    m_StaticText1->setBounds(36, 20, 67, 20);
    m_StaticText1->setText(QStringLiteral("Version:"));
    m_StaticText1->setBold(true);
    m_StaticText1->setTextAlign(3);
    m_StaticText1->setTextColor(QColor(0, 0, 0));
    m_StaticText1->setTabIndex(0);

    m_StaticText2 = new fw::Label(this, QStringLiteral("StaticText2"));
    m_StaticText2->setTextUnit(0);
    m_StaticText2->setBounds(109, 20, 87, 20);
    m_StaticText2->setBold(false);
    m_StaticText2->setTextAlign(1);
    m_StaticText2->setTextColor(QColor(0, 0, 0));
    m_StaticText2->setTabIndex(1);
    connect(m_StaticText2, &fw::Control::Open, this, &selfTest::StaticText2_Open);

    m_PushButton1 = new fw::PushButton(this, QStringLiteral("PushButton1"));
    m_PushButton1->setTextUnit(0);
    m_PushButton1->setBounds(28, 61, 157, 21);
    m_PushButton1->setCaption(QStringLiteral("Check for Updates"));
    m_PushButton1->setBold(true);
    m_PushButton1->setDefault(true);
    m_PushButton1->setCancel(false);
    m_PushButton1->setTabIndex(2);
    connect(m_PushButton1, &fw::PushButton::Action, this, &selfTest::PushButton1_Action);
}

void selfTest::StaticText2_Open(fw::Control*)
{
    m_StaticText2->setText(fw::Application::instance()->LongVersion());
}

void selfTest::PushButton1_Action(fw::PushButton*)
{
    // The update window closes this dialog as it opens, and the dialog may be deleted
    // before the check ends: nothing of it is touched after the modal wait.
    updateWindow()->ShowModal();
    // Event_Open of the update window has normally closed the dialog by now, so the lookup gives
    // nullptr and Close is not called a second time.
    if (class selfTest* dialog = selfTestIfOpen())
        dialog->Close();
}

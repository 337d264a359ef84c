// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/AboutBox.h"

#include "framework/Addresses.h"
#include "framework/Application.h"
#include "framework/Label.h"
#include "framework/PushButton.h"
#include "framework/ShowURL.h"

#include <QPointer>

namespace {

// Builds the fixed-size About window, which shows the product name, the running version and the
// credits, and has two buttons that pass a mail or web address to fw::ShowURL. g_aboutBox
// remembers the window, and the free function AboutBox() hands it out through fw::liveWindow.
// Layout sets up the frame and _CreateControls0 fills it. The version label is created without
// text and gets it when its Open signal arrives.
QPointer<class AboutBox> g_aboutBox;

const QString kCredits = QStringLiteral("\u00a9 Torvane authors\r"
                                        "Free software,\r"
                                        "GPL 3 or later\r"
                                        "Built on Qt 6\r"
                                        "and eSpeak NG");

// Sets the look the four labels share; the caller changes what differs afterwards. The label is
// created with the window as its owner, and the caller keeps a plain pointer that nothing here
// deletes.
fw::Label* makeLabel(fw::Window* owner, const QString& name, int l, int t, int w, int h, int tabIndex)
{
    auto* label = new fw::Label(owner, name);
    label->setTextUnit(0);
    label->setBounds(l, t, w, h);
    label->setTabIndex(tabIndex);
    label->setMultiline(false);
    label->setSelectable(false);
    label->setTransparent(false);
    label->setTextColor(QColor(0, 0, 0));
    return label;
}

// Left edge 40 and width 120 put the centre of both buttons at x = 100, the same as the credits
// label (48 + 104 / 2).
fw::PushButton* makeButton(fw::Window* owner, const QString& name, int top, const QString& caption, int tabIndex)
{
    auto* button = new fw::PushButton(owner, name);
    button->setTextUnit(0);
    button->setBounds(40, top, 120, 21);
    button->setCaption(caption);
    button->setBold(true);
    button->setDefault(false);
    button->setCancel(false);
    button->setTabIndex(tabIndex);
    return button;
}

} // namespace

// The function has the class's name and hides it, so outside the class the type has to be written
// as class AboutBox.
class AboutBox* AboutBox()
{
    return fw::liveWindow(g_aboutBox);
}

AboutBox::AboutBox() = default;
AboutBox::~AboutBox() = default;

void AboutBox::Layout()
{
    setTitle(QStringLiteral("About..."));
    setWidth(207);
    setHeight(258);
    setPlacement(0);
    setFrame(0);
    setCloseButton(true);
    setResizeable(false);
    setMinimizeButton(false);
    setMaximizeButton(false);
    setHasBackColor(false);
    setVisible(true);
}

void AboutBox::CreateControls()
{
    _CreateControls0();
}

void AboutBox::_CreateControls0()
{
    m_PushButton1 = makeButton(this, QStringLiteral("PushButton1"), 180, QStringLiteral("Email Author"), 0);
    connect(m_PushButton1, &fw::PushButton::Action, this, &AboutBox::PushButton1_Action);

    m_PushButton2 = makeButton(this, QStringLiteral("PushButton2"), 217, QStringLiteral("Visit Web Site"), 1);
    connect(m_PushButton2, &fw::PushButton::Action, this, &AboutBox::PushButton2_Action);

    m_StaticText2 = makeLabel(this, QStringLiteral("StaticText2"), 48, 86, 104, 87, 2);
    m_StaticText2->setText(kCredits);
    m_StaticText2->setTextAlign(2);
    // The credits hold four \r breaks, so they need the multiline setting that makeLabel turned
    // off.
    m_StaticText2->setMultiline(true);

    m_StaticText1 = makeLabel(this, QStringLiteral("StaticText1"), 26, 20, 163, 45, 3);
    m_StaticText1->setText(QStringLiteral("Torvane"));
    m_StaticText1->setTextFont(QStringLiteral("Arial"));
    m_StaticText1->setTextSize(30);
    m_StaticText1->setBold(true);
    m_StaticText1->setTextAlign(2);

    m_StaticText3 = makeLabel(this, QStringLiteral("StaticText3"), 40, 60, 56, 20, 4);
    m_StaticText3->setText(QStringLiteral("Version:"));
    m_StaticText3->setTextFont(QStringLiteral("Arial"));
    m_StaticText3->setTextSize(12);
    m_StaticText3->setBold(true);
    m_StaticText3->setTextAlign(1);

    m_StaticText4 = makeLabel(this, QStringLiteral("StaticText4"), 105, 60, 55, 20, 5);
    m_StaticText4->setTextFont(QStringLiteral("Arial"));
    m_StaticText4->setTextSize(12);
    m_StaticText4->setBold(true);
    m_StaticText4->setTextAlign(3);
    connect(m_StaticText4, &fw::Control::Open, this, &AboutBox::StaticText4_Open);
}

void AboutBox::PushButton1_Action(fw::PushButton*)
{
    fw::ShowURL(QStringLiteral("mailto:") + fw::AuthorMailAddress());
}

void AboutBox::PushButton2_Action(fw::PushButton*)
{
    fw::ShowURL(fw::WebSiteAddress());
}

// Asks the running application for the version when the label opens, so no version number has to
// be kept up to date here.
void AboutBox::StaticText4_Open(fw::Control*)
{
    m_StaticText4->setText(fw::Application::instance()->LongVersion());
}

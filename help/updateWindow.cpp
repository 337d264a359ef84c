// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/updateWindow.h"

#include "framework/Addresses.h"
#include "framework/Application.h"
#include "framework/Dialogs.h"
#include "framework/Label.h"
#include "framework/MessageDialog.h"
#include "framework/ProgressBar.h"
#include "framework/PushButton.h"
#include "framework/ShowURL.h"
#include "framework/Sound.h"
#include "help/UpdateDocument.h"
#include "help/selfTest.h"

#include <QPointer>

namespace {
// Fetches the update document from the web site, then reports the program current, offers an
// upgrade or shows an error; an empty reply just closes the window. Event_Open sends the request
// through m_hp, so the controls must exist before it runs, and the answer arrives later as a
// PageReceived or Error signal. hp_PageReceived sorts the reply and hands over to askUpgrade or
// hp_Error. The element search and the version comparison are done in UpdateDocument, apart from
// any window; the tag and value methods here only forward to it.
QPointer<class updateWindow> g_updateWindow;
}

class updateWindow* updateWindow()
{
    return fw::liveWindow(g_updateWindow);
}

updateWindow_hp::updateWindow_hp(class updateWindow* owner)
    : fw::HTTPSocket(owner)
    , m_window(owner)
{
}

updateWindow::updateWindow() = default;
updateWindow::~updateWindow() = default;

void updateWindow::Layout()
{
    setTitle(QStringLiteral("Update"));
    setWidth(300);
    setHeight(120);
    setPlacement(0);
    setFrame(1);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(false);
    setResizeable(false);
    setVisible(true);
}

void updateWindow::CreateControls()
{
    _CreateControls0();
}

void updateWindow::_CreateControls0()
{
    m_StaticText1 = new fw::Label(this, QStringLiteral("StaticText1"));
    m_StaticText1->setTextUnit(0);
    m_StaticText1->setBounds(20, 19, 266, 20);
    m_StaticText1->setText(QStringLiteral("Checking for update..."));
    m_StaticText1->setTextFont(QStringLiteral("Arial"));
    m_StaticText1->setTextSize(12);
    m_StaticText1->setBold(false);
    m_StaticText1->setTextAlign(1);
    m_StaticText1->setTextColor(QColor(0, 0, 0));
    m_StaticText1->setTabIndex(0);

    m_ProgressBar1 = new fw::ProgressBar(this, QStringLiteral("ProgressBar1"));
    m_ProgressBar1->setBounds(20, 46, 260, 12);
    m_ProgressBar1->setTabIndex(1);

    m_hp = new updateWindow_hp(this);
    m_hp->setObjectName(QStringLiteral("hp"));
    // Continues the numbering of the controls: label 0, progress bar 1, socket 2, button 3.
    m_hp->_SetIndex(2);
    // The signal carries a base class pointer while the handler takes an updateWindow_hp, so the
    // lambda passes m_hp instead. With this as the context object, the connection ends when the
    // window is destroyed.
    connect(m_hp, &fw::HTTPSocket::PageReceived, this,
        [this](fw::HTTPSocket*, const QString& url, int status, const fw::InternetHeaders& headers,
            const QString& content) { hp_PageReceived(m_hp, url, status, headers, content); });
    connect(m_hp, &fw::HTTPSocket::Error, this, [this](fw::HTTPSocket*, int code) { hp_Error(m_hp, code); });

    m_PushButton1 = new fw::PushButton(this, QStringLiteral("PushButton1"));
    m_PushButton1->setTextUnit(0);
    m_PushButton1->setBounds(208, 80, 72, 20);
    m_PushButton1->setCaption(QStringLiteral("Cancel"));
    m_PushButton1->setBold(false);
    m_PushButton1->setDefault(true);
    m_PushButton1->setCancel(true);
    m_PushButton1->setTabIndex(3);
    connect(m_PushButton1, &fw::PushButton::Action, this, &updateWindow::PushButton1_Action);
}

void updateWindow::Event_Open()
{
    m_ProgressBar1->setMaximum(0);
    m_hp->Get(fw::WebSiteAddress() + QStringLiteral("/Updates/torvane.xml"));
    // Only this window stays on screen during the check; a dialog that is not open is
    // not made for that.
    if (class selfTest* dialog = selfTestIfOpen())
        dialog->Close();
}

void updateWindow::hp_PageReceived(
    updateWindow_hp* sender, const QString&, int httpStatus, const fw::InternetHeaders&, const QString& content)
{
    // An error page is no update document, whatever it says.
    if (httpStatus < 200 || httpStatus > 299) {
        // A missing page, for instance, is shown as "(Code: 404)". hp_Error closes the window, so
        // nothing may follow it but the return.
        hp_Error(sender, httpStatus);
        return;
    }
    if (content.isEmpty()) {
        Close();
        return;
    }
    const QString version = returnValue(content, QStringLiteral("CurrentVersion"));
    const QString description = returnValue(content, QStringLiteral("Description"));
    // Without a version there is nothing to offer: an upgrade to "" helps nobody.
    if (version.trimmed().isEmpty()) {
        // returnValue is empty when either tag is missing, so a reply with status 200 but no
        // CurrentVersion element ends here with code 50.
        hp_Error(sender, NotAnUpdateDocument);
        return;
    }
    m_ProgressBar1->setVisible(false);
    const fw::Application* app = fw::Application::instance();
    if (UpdateDocument::isCurrent(version, app->MajorVersion(), app->MinorVersion(), app->BugVersion())) {
        m_StaticText1->setText(QStringLiteral("This version is current."));
        m_StaticText1->Refresh();
        fw::MsgBox(QStringLiteral("You are using the current version. No update is available."));
        Close();
        return;
    }
    // A Download element that is missing or holds no http or https address is replaced by the web
    // site, so the download button still has a page to open.
    askUpgrade(version, description, UpdateDocument::downloadAddress(content, fw::WebSiteAddress()));
}

// The code comes from one of three sources: the socket's own error, an HTTP status outside 200 to
// 299, or NotAnUpdateDocument.
void updateWindow::hp_Error(updateWindow_hp*, int code)
{
    fw::Beep();
    fw::MsgBox(QStringLiteral("There was a communication error ") + QStringLiteral("with the website. Please try ")
        + QStringLiteral("again later. (Code: ") + QString::number(code) + QStringLiteral(")"));
    Close();
}

void updateWindow::PushButton1_Action(fw::PushButton*)
{
    Close();
}

QString updateWindow::startTag(const QString& name) const
{
    return UpdateDocument::startTag(name);
}

QString updateWindow::endTag(const QString& name) const
{
    return UpdateDocument::endTag(name);
}

QString updateWindow::returnValue(const QString& content, const QString& name) const
{
    return UpdateDocument::returnValue(content, name);
}

void updateWindow::askUpgrade(const QString& version, const QString& description, const QString& downloadAddress)
{
    fw::MessageDialog d;
    d.Title = QStringLiteral("New version available!");
    // A version on a line of its own shows without its line breaks and indent.
    d.Message = QStringLiteral("Version ") + version.trimmed() + QStringLiteral(" is now available. ")
        + QStringLiteral("(You are using version ") + fw::Application::instance()->ShortVersion()
        + QStringLiteral(".) ") + QStringLiteral("This is a free upgrade. ")
        + QStringLiteral("Would you like to automatically download ")
        + QStringLiteral("this update (using your web browser)?");
    d.Explanation = description;
    d.CancelButton.Visible = true;
    d.AlternateActionButton.Visible = true;
    d.AlternateActionButton.Caption = QStringLiteral("Go to Website");
    d.Icon = fw::MessageDialog::GraphicQuestion;
    // The result points at one of d's own buttons, so the choice is told by address and not by
    // caption, and d must stay alive until the comparisons below are done.
    const fw::MessageDialogButton* pressed = d.ShowModal();
    if (pressed == &d.ActionButton) {
        fw::ShowURL(downloadAddress);
        Close();
    } else if (pressed == &d.AlternateActionButton) {
        fw::ShowURL(fw::WebSiteAddress());
    } else {
        Close();
    }
}

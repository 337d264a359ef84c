// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/HTTPSocket.h"
#include "framework/Window.h"

namespace fw {
class Label;
class ProgressBar;
class PushButton;
} // namespace fw

class updateWindow;

//! The update window's socket: an HTTP client that knows its window and its place among
//! the controls.
class updateWindow_hp : public fw::HTTPSocket
{
    Q_OBJECT
public:
    explicit updateWindow_hp(updateWindow* owner);

    void _SetWindow(updateWindow* owner) { m_window = owner; }
    updateWindow* Window() const { return m_window; }
    int _Index() const { return m_index; }
    void _SetIndex(int index) { m_index = index; }

private:
    updateWindow* m_window;
    int m_index = -1;
};

//! The update check: fetches the update document and reports the program current,
//! offers the upgrade, or reports a communication error.
class updateWindow : public fw::Window
{
    Q_OBJECT
public:
    updateWindow();
    ~updateWindow() override;

    fw::Label* StaticText1() const { return m_StaticText1; }
    fw::ProgressBar* ProgressBar1() const { return m_ProgressBar1; }
    updateWindow_hp* hp() const { return m_hp; }
    fw::PushButton* PushButton1() const { return m_PushButton1; }

    void hp_PageReceived(updateWindow_hp* sender, const QString& url, int httpStatus,
        const fw::InternetHeaders& headers, const QString& content);
    void hp_Error(updateWindow_hp* sender, int code);
    void PushButton1_Action(fw::PushButton* c);

    QString startTag(const QString& name) const;
    QString endTag(const QString& name) const;
    void askUpgrade(const QString& version, const QString& description, const QString& downloadAddress);
    QString returnValue(const QString& content, const QString& name) const;

    //! The code shown for a successful reply that is no update document (no version in it).
    static constexpr int NotAnUpdateDocument = 50;

protected:
    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();
    void Event_Open() override;

private:
    fw::Label* m_StaticText1 = nullptr;
    fw::ProgressBar* m_ProgressBar1 = nullptr;
    updateWindow_hp* m_hp = nullptr;
    fw::PushButton* m_PushButton1 = nullptr;
};

//! The one live update window, made (and its check started) when there is none.
class updateWindow* updateWindow();

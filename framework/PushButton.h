// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Control.h"

class QPushButton;

namespace fw {

//! A push button. The window's default button is pushed by Return, its cancel button
//! by Escape, wherever in the window the focus is (a multi-line field keeps Return).
class PushButton : public Control
{
    Q_OBJECT
public:
    PushButton(Window* owner, const QString& name);

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Default() const { return m_default; }
    //! A window has at most one default button: making this one the default ends the
    //! other's turn.
    void setDefault(bool on);
    bool Cancel() const { return m_cancel; }
    void setCancel(bool on);
    void setButtonStyle(int) { }

    //! Runs the Action handler at once, as a click would, whether the button is enabled
    //! or not.
    void Push();

Q_SIGNALS:
    void Action(fw::PushButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindowKeys();

    QPushButton* m_button;
    bool m_default = false;
    bool m_cancel = false;
    bool m_watching = false;
};

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Control.h"

class QRadioButton;

namespace fw {

//! A radio button. The radio buttons in one container (a group box, else the window)
//! form one group: turning one on turns the others off.
class RadioButton : public Control
{
    Q_OBJECT
public:
    RadioButton(Window* owner, const QString& name);

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Value() const;
    void setValue(bool on);

Q_SIGNALS:
    //! Turned on, by the user or by the program; not raised when it is turned off.
    void Action(fw::RadioButton* button);

private:
    QRadioButton* m_button;
};

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Control.h"

class QCheckBox;

namespace fw {

class CheckBox : public Control
{
    Q_OBJECT
public:
    CheckBox(Window* owner, const QString& name);

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Value() const;
    void setValue(bool on);

Q_SIGNALS:
    //! The value changed, by the user or by the program.
    void Action(fw::CheckBox* box);

private:
    QCheckBox* m_box;
};

} // namespace fw

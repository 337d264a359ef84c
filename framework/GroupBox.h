// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Control.h"

class QGroupBox;

namespace fw {

//! A titled box that holds other controls (they name it with setContainer). Disabling
//! or hiding the box does the same to what it holds; the radio buttons in one box form
//! one group.
class GroupBox : public Control
{
    Q_OBJECT
public:
    GroupBox(Window* owner, const QString& name);

    QString Caption() const;
    void setCaption(const QString& caption);

private:
    QGroupBox* m_box;
};

} // namespace fw

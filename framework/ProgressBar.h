// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Control.h"

class QProgressBar;

namespace fw {

//! A progress bar from 0 to Maximum; a Maximum of 0 makes it indeterminate (animated).
class ProgressBar : public Control
{
    Q_OBJECT
public:
    ProgressBar(Window* owner, const QString& name);

    int Maximum() const { return m_maximum; }
    void setMaximum(int maximum);
    int Value() const { return m_value; }
    void setValue(int value);

private:
    void apply();

    QProgressBar* m_bar;
    int m_maximum = 100;
    int m_value = 0;
};

} // namespace fw

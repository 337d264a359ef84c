// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Control.h"

class QSlider;

namespace fw {

//! A horizontal slider. Its value always lies within Minimum..Maximum: a value set
//! outside is taken as the nearest end.
class Slider : public Control
{
    Q_OBJECT
public:
    Slider(Window* owner, const QString& name);

    int Minimum() const;
    void setMinimum(int value);
    int Maximum() const;
    void setMaximum(int value);
    int Value() const;
    void setValue(int value);
    int LineStep() const;
    void setLineStep(int step);
    int PageStep() const;
    void setPageStep(int step);
    //! On: the value follows the thumb while it is dragged; off: it changes on release.
    void setLiveScroll(bool on);
    //! 0 no tick marks, 1 above, 2 below, 3 on both sides.
    void setTickStyle(int style);

Q_SIGNALS:
    //! Raised on every change of the value: by the user, while dragging when live,
    //! or by the program.
    void ValueChanged(fw::Slider* slider);

private:
    QSlider* m_slider;
};

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Slider.h"

#include <QProxyStyle>
#include <QSlider>

namespace fw {

namespace {

// A click on the track puts the thumb where it was clicked, and holding the button on drags
// it from there, as the platform's sliders do; by default Qt moves it one page step.
class TrackClickStyle final : public QProxyStyle
{
public:
    // Wraps a horizontal QSlider that holds all the state: the setters pass straight to it, and
    // its valueChanged signal comes back as ValueChanged. The style proxy here changes clicks on
    // the track by adding the left button to those that Qt lets set the position directly, and
    // leaves other hints as they were.
    int styleHint(
        StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const override
    {
        const int value = QProxyStyle::styleHint(hint, option, widget, returnData);
        return hint == SH_Slider_AbsoluteSetButtons ? value | Qt::LeftButton : value;
    }
};

} // namespace

Slider::Slider(Window* owner, const QString& name)
    : Control(owner, name)
    , m_slider(new QSlider(Qt::Horizontal))
{
    auto* style = new TrackClickStyle();
    // setStyle does not take ownership, so the slider is made the parent and deletes the style
    // with itself.
    style->setParent(m_slider);
    m_slider->setStyle(style);
    m_slider->setRange(0, 100);
    connect(m_slider, &QSlider::valueChanged, this, [this] { Q_EMIT ValueChanged(this); });
    setWidget(m_slider);
}

int Slider::Minimum() const
{
    return m_slider->minimum();
}

void Slider::setMinimum(int value)
{
    // Can move the value and so raise ValueChanged: a value of 10 becomes 20 when the minimum
    // does. A minimum above the maximum pulls the maximum up with it.
    m_slider->setMinimum(value);
}

int Slider::Maximum() const
{
    return m_slider->maximum();
}

void Slider::setMaximum(int value)
{
    // The mirror case: a maximum below the minimum pulls the minimum down, and a value above it
    // drops to it.
    m_slider->setMaximum(value);
}

int Slider::Value() const
{
    return m_slider->value();
}

void Slider::setValue(int value)
{
    // Setting the value it already has raises no signal.
    m_slider->setValue(value);
}

int Slider::LineStep() const
{
    return m_slider->singleStep();
}

void Slider::setLineStep(int step)
{
    m_slider->setSingleStep(step);
}

int Slider::PageStep() const
{
    return m_slider->pageStep();
}

void Slider::setPageStep(int step)
{
    // Used by Page Up and Page Down; a left click on the track jumps instead, through the style
    // above.
    m_slider->setPageStep(step);
}

void Slider::setLiveScroll(bool on)
{
    m_slider->setTracking(on);
}

void Slider::setTickStyle(int style)
{
    switch (style) {
    case 1:
        m_slider->setTickPosition(QSlider::TicksAbove);
        break;
    case 2:
        m_slider->setTickPosition(QSlider::TicksBelow);
        break;
    case 3:
        m_slider->setTickPosition(QSlider::TicksBothSides);
        break;
    // Any number outside 1 to 3 removes the marks.
    default:
        m_slider->setTickPosition(QSlider::NoTicks);
        break;
    }
}

} // namespace fw

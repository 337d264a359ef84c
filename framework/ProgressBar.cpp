// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/ProgressBar.h"

#include <QProgressBar>
#include <algorithm>

namespace fw {

// Keeps the maximum and the value just as they were set, and apply copies them to the Qt bar after
// each change, so the setters may be called in either order.
ProgressBar::ProgressBar(Window* owner, const QString& name)
    : Control(owner, name)
    , m_bar(new QProgressBar())
{
    m_bar->setTextVisible(false);
    setWidget(m_bar);
    setTabStop(false);
    apply();
}

void ProgressBar::setMaximum(int maximum)
{
    m_maximum = maximum;
    apply();
}

void ProgressBar::setValue(int value)
{
    m_value = value;
    apply();
}

void ProgressBar::apply()
{
    // Qt animates a bar whose range is 0 to 0.
    m_bar->setRange(0, std::max(m_maximum, 0));
    // Only the shown value is clamped: 150 with a maximum of 100 shows as 100, and raising the
    // maximum to 200 then shows 150.
    if (m_maximum > 0)
        m_bar->setValue(std::clamp(m_value, 0, m_maximum));
}

} // namespace fw

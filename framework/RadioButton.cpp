// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/RadioButton.h"

#include <QRadioButton>

namespace fw {

// Wraps a QRadioButton, which holds the caption and the state, and raises Action for one direction
// of its toggled signal. Moving the choice from one button to another toggles both but yields a
// single Action, from the newly checked one.
RadioButton::RadioButton(Window* owner, const QString& name)
    : Control(owner, name)
    , m_button(new QRadioButton())
{
    connect(m_button, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Q_EMIT Action(this);
    });
    setWidget(m_button);
}

QString RadioButton::Caption() const
{
    return m_button->text();
}

void RadioButton::setCaption(const QString& caption)
{
    m_button->setText(caption);
}

bool RadioButton::Value() const
{
    return m_button->isChecked();
}

void RadioButton::setValue(bool on)
{
    // Only turning off a checked button needs the detour below.
    if (on || !m_button->isChecked()) {
        m_button->setChecked(on);
        return;
    }
    // The group refuses to turn its one checked button off; the program may.
    m_button->setAutoExclusive(false);
    m_button->setChecked(false);
    m_button->setAutoExclusive(true);
}

} // namespace fw

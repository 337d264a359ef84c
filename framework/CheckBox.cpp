// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/CheckBox.h"

#include <QCheckBox>

namespace fw {

// Adapts a QCheckBox to the Control interface. Caption and value are kept only in the Qt widget,
// whose toggled signal, sent only when the checked state really changes, is passed on as Action.
CheckBox::CheckBox(Window* owner, const QString& name)
    : Control(owner, name)
    , m_box(new QCheckBox())
{
    connect(m_box, &QCheckBox::toggled, this, [this] { Q_EMIT Action(this); });
    setWidget(m_box);
}

QString CheckBox::Caption() const
{
    return m_box->text();
}

void CheckBox::setCaption(const QString& caption)
{
    m_box->setText(caption);
}

bool CheckBox::Value() const
{
    return m_box->isChecked();
}

void CheckBox::setValue(bool on)
{
    m_box->setChecked(on);
}

} // namespace fw

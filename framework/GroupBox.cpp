// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/GroupBox.h"

#include <QGroupBox>

namespace fw {

// Wraps a Qt group box as a control without a tab stop; the caption is kept in the Qt title alone.
GroupBox::GroupBox(Window* owner, const QString& name)
    : Control(owner, name)
    , m_box(new QGroupBox())
{
    setWidget(m_box);
    setTabStop(false);
}

QString GroupBox::Caption() const
{
    return m_box->title();
}

void GroupBox::setCaption(const QString& caption)
{
    m_box->setTitle(caption);
}

} // namespace fw

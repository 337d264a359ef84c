// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/NSMenuMBS.h"

#include "kit/NSMenuItemMBS.h"

#include <QMenu>

namespace kit {

// Wraps a QMenu and fills it with the actions its items own.
NSMenuMBS::NSMenuMBS(const QString& title)
    : m_menu(std::make_unique<QMenu>(title))
{
}

NSMenuMBS::~NSMenuMBS() = default;

QString NSMenuMBS::Title() const
{
    return m_menu->title();
}

void NSMenuMBS::addItem(NSMenuItemMBS* item)
{
    // A null item is ignored and adds no entry.
    if (item)
        m_menu->addAction(item->backing());
}

} // namespace kit

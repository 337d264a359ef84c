// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/NSMenuItemMBS.h"

#include <QAction>
#include <QKeySequence>

namespace kit {

// Wraps a QAction so that choosing it calls the virtual Event_Action, which subclasses override;
// the title, shortcut and enabled state live in the action itself.
NSMenuItemMBS::NSMenuItemMBS()
    : m_action(std::make_unique<QAction>())
{
    QObject::connect(m_action.get(), &QAction::triggered, m_action.get(), [this] { Event_Action(QVariant()); });
}

NSMenuItemMBS::~NSMenuItemMBS() = default;

void NSMenuItemMBS::CreateMenuItem(const QString& title, const QString& keyEquivalent)
{
    m_action->setText(title);
    // "s" becomes Ctrl+S; an empty key also removes a shortcut set earlier.
    m_action->setShortcut(
        keyEquivalent.isEmpty() ? QKeySequence() : QKeySequence(QStringLiteral("Ctrl+") + keyEquivalent.toUpper()));
}

QString NSMenuItemMBS::Title() const
{
    return m_action->text();
}

bool NSMenuItemMBS::Enabled() const
{
    return m_action->isEnabled();
}

void NSMenuItemMBS::setEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

// Does nothing unless overridden.
void NSMenuItemMBS::Event_Action(const QVariant&)
{
}

} // namespace kit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QAction;

namespace kit {

//! One entry of a status menu. Subclasses receive the choice in Event_Action.
class NSMenuItemMBS
{
public:
    NSMenuItemMBS();
    virtual ~NSMenuItemMBS();
    NSMenuItemMBS(const NSMenuItemMBS&) = delete;
    NSMenuItemMBS& operator=(const NSMenuItemMBS&) = delete;

    //! An empty key equivalent means no shortcut; a letter means Ctrl+letter.
    void CreateMenuItem(const QString& title, const QString& keyEquivalent);
    QString Title() const;
    bool Enabled() const;
    void setEnabled(bool enabled);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    //! The action that stands for the entry in a menu.
    QAction* backing() const { return m_action.get(); }

protected:
    //! Raised when the user chooses the entry; the argument carries nothing.
    virtual void Event_Action(const QVariant& sender);

private:
    std::unique_ptr<QAction> m_action;
    int m_tag = 0;
};

} // namespace kit

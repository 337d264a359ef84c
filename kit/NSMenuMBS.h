// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

class QMenu;

namespace kit {

class NSMenuItemMBS;

//! A status item's menu. It shows its items but does not own them.
class NSMenuMBS
{
public:
    explicit NSMenuMBS(const QString& title);
    ~NSMenuMBS();
    NSMenuMBS(const NSMenuMBS&) = delete;
    NSMenuMBS& operator=(const NSMenuMBS&) = delete;

    QString Title() const;
    //! Appends the item at the end; the item must outlive its place in the menu or leave it
    //! by being destroyed.
    void addItem(NSMenuItemMBS* item);

    QMenu* backing() const { return m_menu.get(); }

private:
    std::unique_ptr<QMenu> m_menu;
};

} // namespace kit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/MenuItem.h"

#include "framework/Text.h"

namespace fw {

// Builds and searches a tree of menu entries in which each parent owns its children; a menu title
// has to be added before the items that name it.
MenuItem::~MenuItem() = default;

void MenuItem::Append(MenuItem* item)
{
    m_children.emplace_back(item);
}

MenuItem* MenuItem::Child(const QString& name) const
{
    for (const auto& child : m_children) {
        if (TextEquals(child->Name(), name))
            return child.get();
    }
    return nullptr;
}

MenuItem* MenuItem::find(const QString& name) const
{
    for (const auto& child : m_children) {
        if (TextEquals(child->Name(), name))
            return child.get();
        // Searches depth first, so a match below an earlier child wins over a later direct child
        // of the same name.
        if (MenuItem* below = child->find(name))
            return below;
    }
    return nullptr;
}

MenuItem* MenuItem::Item(int index) const
{
    return index >= 0 && index < Count() ? m_children[static_cast<size_t>(index)].get() : nullptr;
}

void MenuBar::addMenu(MenuItem* title, const QString& name, const QString& text)
{
    title->setName(name);
    title->setAutoEnable(true);
    title->setText(text);
    title->setKeyboardShortcut(QString());
    Append(title);
}

void MenuBar::addItem(
    const QString& menu, MenuItem* item, const QString& name, const QString& text, const QString& shortcut)
{
    item->setName(name);
    item->setAutoEnable(true);
    item->setText(text);
    // Needs the text set above, since isSeparator() reads it; an item with text "-" keeps whatever
    // shortcut it had.
    if (!item->isSeparator())
        item->setKeyboardShortcut(shortcut);
    Child(menu)->Append(item);
}

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Module1.h"
#include "core/MyCocoaMenuItemMBS.h"
#include "core/MyCocoaStatusItemMBS.h"
#include "kit/NSMenuMBS.h"

// Gives the status item its title and a two-entry menu whose tags MyCocoaMenuItemMBS::Event_Action
// switches on; Module1::e must already exist.
void Module1::SetUpStatusMenu()
{
    // Without a tray there is no item, and the program runs on without it.
    e->CreateMenu(-1.0F);
    e->setTitle(StatusString);
    e->setHighlightMode(true);

    auto menu = std::make_shared<kit::NSMenuMBS>(QString());
    const struct
    {
        const char* title;
        int tag;
    } entries[] = {
        { "  Ask me again in 5 minutes", 1 },
        { "  Quit Torvane", 2 },
    };
    for (const auto& entry : entries) {
        auto item = std::make_unique<MyCocoaMenuItemMBS>();
        item->CreateMenuItem(QString::fromUtf8(entry.title), QString());
        item->setEnabled(true);
        item->setTag(entry.tag);
        // items owns the entry and the menu gets a raw pointer. Growing the vector moves the
        // unique_ptrs but not the objects they own.
        items.push_back(std::move(item));
        menu->addItem(items.back().get());
    }
    e->setMenu(menu);
}

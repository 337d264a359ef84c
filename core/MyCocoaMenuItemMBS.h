// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/NSMenuItemMBS.h"

//! An entry of the heart's menu; its tag says which: 1 snoozes, 2 quits.
class MyCocoaMenuItemMBS : public kit::NSMenuItemMBS
{
public:
    void Event_Action(const QVariant& sender) override;
};

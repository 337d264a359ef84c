// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/NSMenuItemMBS.h"
#include "kit/NSStatusItemMBS.h"

namespace support {

//! A menu entry that counts how often it was chosen.
class RecordingItem : public kit::NSMenuItemMBS
{
public:
    int actions = 0;

protected:
    void Event_Action(const QVariant&) override { ++actions; }
};

//! A status item that counts its clicks and double clicks.
class RecordingStatusItem : public kit::NSStatusItemMBS
{
public:
    int actions = 0;
    int doubleActions = 0;

protected:
    void Event_Action() override { ++actions; }
    void Event_DoubleAction() override { ++doubleActions; }
};

} // namespace support

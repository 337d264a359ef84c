// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/NSStatusItemMBS.h"

//! The heart in the tray. Its clicks are only logged; its menu does the work.
class MyCocoaStatusItemMBS : public kit::NSStatusItemMBS
{
public:
    void Event_DoubleAction() override;
    void Event_Action() override;
};

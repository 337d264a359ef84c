// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/OverlayWindowMBS.h"

// Placeholder: the overlay's painting is being written.
class MyOverlayWindowMBS : public kit::OverlayWindowMBS
{
public:
    void drawwindow() {}
};

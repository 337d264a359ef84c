// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/CGContextMBS.h"
#include "kit/OverlayWindowMBS.h"

//! The overlay the practice shows its cards on.
class MyOverlayWindowMBS : public kit::OverlayWindowMBS
{
public:
    //! A moved or resized overlay is painted anew at its new size.
    void Event_WindowBoundsChanged() override;
    //! Clears the whole overlay and paints Module1::TheText on it.
    virtual void drawwindow();
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MyOverlayWindowMBS.h"

#include "core/DrawCode.h"

// Repaints the overlay when its bounds change, through the same drawwindow the practice uses.
void MyOverlayWindowMBS::Event_WindowBoundsChanged()
{
    drawwindow();
}

void MyOverlayWindowMBS::drawwindow()
{
    const std::shared_ptr<kit::CGContextMBS> context = Context();
    context->ClearRect(kit::CGMakeRectMBS(0, 0, Width(), Height()));
    // Draw adds an extent per line, so old ones go first.
    ClearTextExtent();
    DrawCode::Draw(context, Width(), Height());
    context->Flush();
}

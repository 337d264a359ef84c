// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/CGContextMBS.h"

#include <QRect>
#include <cstdint>
#include <memory>

namespace kit {

class OverlayWidget;

//! A frameless, translucent window above all others that takes no input and no focus.
//! It shows only what is painted through its Context; until then it is fully transparent.
class OverlayWindowMBS
{
public:
    OverlayWindowMBS();
    virtual ~OverlayWindowMBS();
    OverlayWindowMBS(const OverlayWindowMBS&) = delete;
    OverlayWindowMBS& operator=(const OverlayWindowMBS&) = delete;

    //! Makes the window at that rectangle of the primary screen, top counted from the
    //! screen's top. 0 when the window was made.
    int32_t Create(int32_t left, int32_t top, int32_t width, int32_t height);
    void Show();
    void Hide();
    //! Visible on the screen; the program never asks, its tests do.
    bool isShown() const;
    //! Never null; before Create (or after it failed) it paints on nothing.
    std::shared_ptr<CGContextMBS> Context() const { return m_context; }
    int32_t Width() const { return m_bounds.width(); }
    int32_t Height() const { return m_bounds.height(); }

    //! Raised when the window moved or changed size after Create.
    virtual void Event_WindowBoundsChanged() { }

private:
    friend class OverlayWidget;
    void boundsMayHaveChanged(const QRect& bounds);

    std::unique_ptr<OverlayWidget> m_widget;
    std::shared_ptr<CGContextMBS> m_context;
    QRect m_bounds;
};

} // namespace kit

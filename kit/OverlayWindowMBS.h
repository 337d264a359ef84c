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
//! Without a compositing manager translucency shows black: there it is mapped only while
//! text was painted on it, and then shows what was painted opaque, cut to a full-width
//! band around the text. Each Show looks for a compositing manager again, and one that
//! starts or stops while the overlay is up is followed.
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
    //! Whether it is shown translucent over the whole of its area (with a compositing
    //! manager), not as the band around its text.
    bool isComposited() const { return m_composited; }

    //! The painting says where its text lies, in the context's units (y upwards): every
    //! line drawn adds its extent; a painting starts by clearing them.
    void ClearTextExtent();
    void AddTextExtent(double bottom, double top);
    //! The band shown without a compositing manager, in the window's own coordinates (y
    //! downwards); empty when no text was painted.
    QRect textBand() const;
    //! Never null; before Create (or after it failed) it paints on nothing.
    std::shared_ptr<CGContextMBS> Context() const { return m_context; }
    int32_t Width() const { return m_bounds.width(); }
    int32_t Height() const { return m_bounds.height(); }

    //! Raised when the window moved or changed size after Create.
    virtual void Event_WindowBoundsChanged() { }

private:
    friend class OverlayWidget;
    void boundsMayHaveChanged(const QRect& bounds);
    //! Maps, unmaps and cuts the window as the wish to show it, the text and the
    //! compositing manager have it now.
    void apply();
    //! apply() once the handler that is painting is done.
    void applySoon();
    void compositingChanged();

    std::unique_ptr<OverlayWidget> m_widget;
    std::shared_ptr<CGContextMBS> m_context;
    QRect m_bounds;
    bool m_wanted = false;
    bool m_composited = true;
    bool m_applyPending = false;
    // The text's extent in Quartz units; bottom > top while there is none.
    double m_textBottom = 1;
    double m_textTop = 0;
};

} // namespace kit

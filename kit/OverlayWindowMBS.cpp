// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/OverlayWindowMBS.h"

#include "kit/CompositingManager.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <xcb/xcb.h>

namespace kit {

namespace {

enum CreateResult : int32_t {
    Created = 0,
    NoScreen = 1,
    EmptyRectangle = 2,
    AlreadyCreated = 3,
    NoWindow = 4,
};

// Above and below the text's lines, in the band shown without a compositing manager.
constexpr int kBandMargin = 20;

// Lets the X server keep an unpainted window transparent by itself: its background becomes
// the pixel 0, no colour at alpha 0, instead of none.
void clearToTransparentOnX(QWidget* widget)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    const uint32_t transparent = 0;
    xcb_change_window_attributes(c, static_cast<xcb_window_t>(widget->winId()), XCB_CW_BACK_PIXEL, &transparent);
}

} // namespace

class OverlayWidget final : public QWidget
{
public:
    // Bypassing the window manager: a manager would wrap the window in a frame of its own
    // that takes the clicks (openbox does) and may move it; unmanaged, it sits exactly where
    // it was put, above the managed windows, and is never focused or listed in a task bar.
    explicit OverlayWidget(OverlayWindowMBS* owner)
        : QWidget(nullptr,
            Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint | Qt::BypassWindowManagerHint)
        , m_owner(owner)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_X11DoNotAcceptFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The control panel ends the program; a hidden overlay must not.
        setAttribute(Qt::WA_QuitOnClose, false);
        setFocusPolicy(Qt::NoFocus);
    }

    void detach() { m_owner = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Nothing painted yet: the window is as transparent as Qt has cleared it.
        if (!m_owner || !m_owner->m_context->hasSurface())
            return;
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const QImage& image = m_owner->m_context->image();
        if (m_owner->m_composited) {
            const QRect area = event->rect();
            painter.drawImage(area, image, area);
            return;
        }
        // Nothing mixes the film with what lies below: what was painted shows at full
        // strength (the premultiplied colour divided by its alpha), opaque.
        const QRect area = event->rect() & m_owner->textBand();
        if (!area.isEmpty())
            painter.drawImage(area, image.copy(area).convertToFormat(QImage::Format_RGB32));
    }

    void moveEvent(QMoveEvent*) override
    {
        if (m_owner)
            m_owner->boundsMayHaveChanged(geometry());
    }

    void resizeEvent(QResizeEvent*) override
    {
        if (m_owner)
            m_owner->boundsMayHaveChanged(geometry());
    }

private:
    OverlayWindowMBS* m_owner;
};

OverlayWindowMBS::OverlayWindowMBS()
    : m_context(std::make_shared<CGContextMBS>())
{
}

OverlayWindowMBS::~OverlayWindowMBS()
{
    if (m_widget)
        m_widget->detach();
    // The context may outlive the window (someone may still hold it): it must not reach
    // for a widget that is gone.
    m_context->setFlushed({});
}

int32_t OverlayWindowMBS::Create(int32_t left, int32_t top, int32_t width, int32_t height)
{
    if (m_widget)
        return AlreadyCreated;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return NoScreen;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return NoScreen;
    if (width <= 0 || height <= 0)
        return EmptyRectangle;
    const QRect screenArea = screen->geometry();
    const QRect bounds(screenArea.x() + left, screenArea.y() + top, width, height);
    if (!m_context->resize(bounds.size()))
        return NoWindow;

    auto widget = std::make_unique<OverlayWidget>(this);
    // Events of the window's own making before this point are not changes of its bounds.
    m_bounds = bounds;
    widget->setGeometry(bounds);
    widget->winId();
    if (!widget->windowHandle()) {
        widget->detach();
        m_bounds = QRect();
        m_context->resize(QSize());
        return NoWindow;
    }
    // Until the first painting the window shows nothing, and Qt would hold a window-sized
    // buffer (tens of megabytes on a large screen) only to keep it transparent: no updates
    // until there is something to show; the X server keeps it transparent meanwhile.
    widget->setUpdatesEnabled(false);
    clearToTransparentOnX(widget.get());
    QPointer<QWidget> surface(widget.get());
    m_context->setFlushed([this, surface] {
        if (!surface)
            return;
        if (!surface->updatesEnabled() && m_context->hasSurface())
            surface->setUpdatesEnabled(true);
        surface->update();
        // A painting flushes the film before its text: decide on the band once it is done.
        if (!m_composited)
            applySoon();
    });
    m_widget = std::move(widget);
    QObject::connect(
        CompositingManager::instance(), &CompositingManager::changed, m_widget.get(), [this] { compositingChanged(); });
    return Created;
}

void OverlayWindowMBS::Show()
{
    if (!m_widget)
        return;
    m_wanted = true;
    const bool composited = CompositingManager::instance()->isRunning();
    if (composited != m_composited) {
        m_composited = composited;
        m_widget->update();
    }
    // Without a compositing manager the text painted next decides what shows.
    if (m_composited)
        apply();
    else
        applySoon();
}

void OverlayWindowMBS::Hide()
{
    m_wanted = false;
    if (m_widget)
        m_widget->hide();
}

void OverlayWindowMBS::ClearTextExtent()
{
    m_textBottom = 1;
    m_textTop = 0;
}

void OverlayWindowMBS::AddTextExtent(double bottom, double top)
{
    if (top < bottom)
        std::swap(bottom, top);
    if (m_textBottom > m_textTop) {
        m_textBottom = bottom;
        m_textTop = top;
        return;
    }
    m_textBottom = std::min(m_textBottom, bottom);
    m_textTop = std::max(m_textTop, top);
}

QRect OverlayWindowMBS::textBand() const
{
    if (m_textBottom > m_textTop || m_bounds.isEmpty())
        return QRect();
    const int height = m_bounds.height();
    const int top = std::max(0, static_cast<int>(std::floor(height - m_textTop)) - kBandMargin);
    const int bottom = std::min(height, static_cast<int>(std::ceil(height - m_textBottom)) + kBandMargin);
    return bottom > top ? QRect(0, top, m_bounds.width(), bottom - top) : QRect();
}

void OverlayWindowMBS::apply()
{
    m_applyPending = false;
    if (!m_widget)
        return;
    if (m_composited) {
        if (!m_widget->mask().isEmpty())
            m_widget->clearMask();
        m_widget->setVisible(m_wanted);
        return;
    }
    const QRect band = textBand();
    if (!m_wanted || band.isEmpty()) {
        m_widget->hide();
        return;
    }
    // The X shape: outside the band the desktop stays as it is.
    if (m_widget->mask() != QRegion(band))
        m_widget->setMask(QRegion(band));
    m_widget->show();
}

void OverlayWindowMBS::applySoon()
{
    if (m_applyPending || !m_widget)
        return;
    m_applyPending = true;
    QMetaObject::invokeMethod(
        m_widget.get(), [this] { apply(); }, Qt::QueuedConnection);
}

void OverlayWindowMBS::compositingChanged()
{
    if (!m_wanted)
        return; // the next Show looks again
    const bool composited = CompositingManager::instance()->isRunning();
    if (composited == m_composited)
        return;
    m_composited = composited;
    apply();
    m_widget->update();
}

bool OverlayWindowMBS::isShown() const
{
    return m_widget && m_widget->isVisible();
}

void OverlayWindowMBS::boundsMayHaveChanged(const QRect& bounds)
{
    if (bounds == m_bounds)
        return;
    const bool resized = bounds.size() != m_bounds.size();
    m_bounds = bounds;
    if (resized)
        m_context->resize(bounds.size());
    Event_WindowBoundsChanged();
}

} // namespace kit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/OverlayWindowMBS.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace kit {

namespace {

enum CreateResult : int32_t {
    Created = 0,
    NoScreen = 1,
    EmptyRectangle = 2,
    AlreadyCreated = 3,
    NoWindow = 4,
};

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
        if (!m_owner)
            return;
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const QRect area = event->rect();
        painter.drawImage(area, m_owner->m_context->image(), area);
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
    QPointer<QWidget> surface(widget.get());
    m_context->setFlushed([surface] {
        if (surface)
            surface->update();
    });
    m_widget = std::move(widget);
    return Created;
}

void OverlayWindowMBS::Show()
{
    if (!m_widget)
        return;
    m_widget->show();
}

void OverlayWindowMBS::Hide()
{
    if (m_widget)
        m_widget->hide();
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

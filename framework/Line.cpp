// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Line.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace fw {

// A line is drawn over the controls it crosses (an opaque label's box may reach over it),
// so it keeps itself on top of every control added after it.
class LineWidget final : public QWidget
{
public:
    QPoint from;
    QPoint to;
    QColor color = Qt::black;
    int width = 1;

    // Moves the event filter from the old parent to the current one and raises the line there;
    // nothing happens while the parent is the same.
    void watchParent()
    {
        if (parentWidget() == m_watched)
            return;
        if (m_watched)
            m_watched->removeEventFilter(this);
        m_watched = parentWidget();
        if (m_watched)
            m_watched->installEventFilter(this);
        raise();
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ParentChange)
            watchParent();
        return QWidget::event(event);
    }

    // Returns false so that the parent still handles the event itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_watched && event->type() == QEvent::ChildAdded)
            raise();
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(from, to);
    }

private:
    // Reads as null once the parent is destroyed, so watchParent never touches a dead widget.
    QPointer<QWidget> m_watched;
};

Line::Line(Window* owner, const QString& name)
    : Control(owner, name)
    , m_line(new LineWidget())
{
    // The bounds of a slanting line cover a whole rectangle of the window; clicks must reach the
    // controls inside it.
    m_line->setAttribute(Qt::WA_TransparentForMouseEvents);
    setWidget(m_line);
    m_line->watchParent();
    setTabStop(false);
    placeLine();
}

void Line::setX1(int x)
{
    m_x1 = x;
    placeLine();
}

void Line::setY1(int y)
{
    m_y1 = y;
    placeLine();
}

void Line::setX2(int x)
{
    m_x2 = x;
    placeLine();
}

void Line::setY2(int y)
{
    m_y2 = y;
    placeLine();
}

void Line::setLineColor(const QColor& color)
{
    m_color = color;
    m_line->color = color;
    m_line->update();
}

void Line::setBorderWidth(int width)
{
    // With a width of 0 a horizontal line would get bounds of height 0 and could not be seen.
    m_width = std::max(1, width);
    m_line->width = m_width;
    placeLine();
}

void Line::placeLine()
{
    // Half the width is added around the ends so that a thick line is not cut off. Ends (10, 20)
    // and (50, 20) with width 4 give pad 2, left 8, top 18, a line from (2, 2) to (42, 2) and
    // bounds of 44 by 4.
    const int pad = m_width / 2;
    const int left = std::min(m_x1, m_x2) - pad;
    const int top = std::min(m_y1, m_y2) - pad;
    m_line->from = QPoint(m_x1 - left, m_y1 - top);
    m_line->to = QPoint(m_x2 - left, m_y2 - top);
    setBounds(left, top, std::abs(m_x2 - m_x1) + m_width, std::abs(m_y2 - m_y1) + m_width);
    m_line->update();
}

} // namespace fw

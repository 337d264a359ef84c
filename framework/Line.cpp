// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Line.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace fw {

class LineWidget final : public QWidget
{
public:
    QPoint from;
    QPoint to;
    QColor color = Qt::black;
    int width = 1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(from, to);
    }
};

Line::Line(Window* owner, const QString& name)
    : Control(owner, name)
    , m_line(new LineWidget())
{
    m_line->setAttribute(Qt::WA_TransparentForMouseEvents);
    setWidget(m_line);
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
    m_width = std::max(1, width);
    m_line->width = m_width;
    placeLine();
}

void Line::placeLine()
{
    const int pad = m_width / 2;
    const int left = std::min(m_x1, m_x2) - pad;
    const int top = std::min(m_y1, m_y2) - pad;
    m_line->from = QPoint(m_x1 - left, m_y1 - top);
    m_line->to = QPoint(m_x2 - left, m_y2 - top);
    setBounds(left, top, std::abs(m_x2 - m_x1) + m_width, std::abs(m_y2 - m_y1) + m_width);
    m_line->update();
}

} // namespace fw

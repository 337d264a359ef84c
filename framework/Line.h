// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Control.h"

#include <QColor>

namespace fw {

class LineWidget;

//! A thin line from (X1, Y1) to (X2, Y2), in window content coordinates; its bounds
//! follow the ends.
class Line : public Control
{
    Q_OBJECT
public:
    Line(Window* owner, const QString& name);

    int X1() const { return m_x1; }
    int Y1() const { return m_y1; }
    int X2() const { return m_x2; }
    int Y2() const { return m_y2; }
    void setX1(int x);
    void setY1(int y);
    void setX2(int x);
    void setY2(int y);
    QColor LineColor() const { return m_color; }
    void setLineColor(const QColor& color);
    int BorderWidth() const { return m_width; }
    void setBorderWidth(int width);

private:
    void placeLine();

    LineWidget* m_line;
    int m_x1 = 0;
    int m_y1 = 0;
    int m_x2 = 100;
    int m_y2 = 100;
    QColor m_color = Qt::black;
    int m_width = 1;
};

} // namespace fw

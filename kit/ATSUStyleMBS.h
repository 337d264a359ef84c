// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>

namespace kit {

//! A text style: the engine's default font family, a size in pixels, weight and colour.
class ATSUStyleMBS
{
public:
    //! Back to a plain black 12-pixel style in the default font.
    void Create();

    bool Bold() const { return m_bold; }
    void setBold(bool bold) { m_bold = bold; }
    QColor TextColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    //! In Quartz units, which are pixels on the overlay.
    double Size() const { return m_size; }
    void setSize(double size) { m_size = size; }

    //! The font this style lays text out in; merging fonts fills in missing characters.
    QFont font(bool fontMerging) const;

private:
    bool m_bold = false;
    QColor m_textColor = Qt::black;
    double m_size = 12;
};

} // namespace kit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <memory>

class QPainter;
class QPrinter;

namespace fw {

//! A printer's drawing surface. Units are points (1/72 inch) from the top left of the
//! printable area, whatever the printer's resolution; y of text is its baseline.
//! The print job is finished when the Graphics is let go.
class Graphics
{
public:
    //! Framework-internal: OpenPrinterDialog makes it, on a printer the user set up.
    explicit Graphics(std::unique_ptr<QPrinter> printer);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    QString TextFont() const { return m_family; }
    void setTextFont(const QString& family) { m_family = family; }
    double TextSize() const { return m_size; }
    void setTextSize(double points) { m_size = points; }
    QColor ForeColor() const { return m_color; }
    void setForeColor(const QColor& color) { m_color = color; }
    bool Bold() const { return m_bold; }
    void setBold(bool on) { m_bold = on; }

    //! One line of text in the current font and colour, its baseline at y.
    void DrawString(const QString& text, int x, int y);
    //! Ends the page; what is drawn next goes on a new one.
    void NextPage();

    //! Framework-internal: the font of the current settings, its family resolved.
    QFont font() const;
    QPainter* painter() const { return m_painter.get(); }
    QPrinter* printer() const { return m_printer.get(); }
    //! Device pixels per point.
    double scale() const { return m_scale; }

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    double m_scale = 1;
    QString m_family = QStringLiteral("System");
    double m_size = 12;
    QColor m_color = Qt::black;
    bool m_bold = false;
};

using GraphicsPtr = std::shared_ptr<Graphics>;

//! The printer dialog (no page setup, no parent window): the printer's Graphics, or
//! nullptr when the user cancels.
GraphicsPtr OpenPrinterDialog();

//! The font a family name of the program's stands for: "System" is the desktop's, and
//! "Courier" and "Arial" are their metric-compatible free twins where installed.
QFont resolvedFont(const QString& family, double points, bool bold);

} // namespace fw

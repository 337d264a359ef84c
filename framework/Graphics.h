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
//! The print job is finished by finishJob, or when the Graphics is let go.
class Graphics
{
public:
    //! Framework-internal: OpenPrinterDialog makes it, on a printer the user set up, and
    //! starts the job.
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
    //! Ends the page; what is drawn next goes on a new one. Pages outside the page range
    //! chosen in the printer dialog are drawn on nowhere.
    void NextPage();

    //! Shrinks the units of every page, when the printable area is smaller, so that a page
    //! of width x height points fits it whole; on a large enough area units stay points.
    void fitPage(double width, double height);

    //! Ends the job and hands it to the print system. False when the job could not be made
    //! (an output file that cannot be written) or the print system did not accept it (a
    //! queue that rejects jobs or is gone); failure() then holds the reason given, if any.
    bool finishJob();
    QString failure() const { return m_failure; }

    //! Framework-internal: the font of the current settings, its family resolved.
    QFont font() const;
    QPainter* painter() const { return m_painter.get(); }
    //! Framework-internal: readies the current page for drawing; false when nothing is
    //! drawn on it (no job, or a page outside the chosen range).
    bool startDrawing();
    QPrinter* printer() const { return m_printer.get(); }
    //! Device pixels per point.
    double scale() const { return m_scale; }

private:
    void applyFit();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    double m_scale = 1;
    double m_fit = 1;
    int m_page = 1;
    bool m_pageStarted = false;
    bool m_anyPageStarted = false;
    bool m_finished = false;
    bool m_failed = false;
    QString m_failure;
    QString m_family = QStringLiteral("System");
    double m_size = 12;
    QColor m_color = Qt::black;
    bool m_bold = false;
};

using GraphicsPtr = std::shared_ptr<Graphics>;

//! The printer dialog (no page setup, no parent window): the printer's Graphics, or
//! nullptr when the user cancels. The job is named jobName in the print queue (and in a
//! PDF file's title).
GraphicsPtr OpenPrinterDialog(const QString& jobName = QString());

//! The font a family name of the program's stands for: "System" is the desktop's, and
//! "Courier" and "Arial" are their metric-compatible free twins where installed.
QFont resolvedFont(const QString& family, double points, bool bold);

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Graphics.h"

#include <QTextBlock>
#include <memory>
#include <vector>

class QTextDocument;

namespace fw {

//! Prints a styled text on a Graphics block by block: each block takes the whole lines
//! that fit into it, so a line is never split between two pages.
class StyledTextPrinter
{
public:
    //! Framework-internal: TextArea::styledTextPrinter makes it. The text is laid out at
    //! width points on the printer.
    StyledTextPrinter(GraphicsPtr graphics, std::unique_ptr<QTextDocument> text, int width, const QColor& textColor);
    ~StyledTextPrinter();
    StyledTextPrinter(const StyledTextPrinter&) = delete;
    StyledTextPrinter& operator=(const StyledTextPrinter&) = delete;

    //! True once all the text has been drawn. The platform calls this EOF, a name the C
    //! library keeps for itself.
    bool Eof() const { return m_next >= m_lines.size(); }
    //! Draws the next lines that fit into height points at left, top, and moves past them.
    //! A single line taller than the block is drawn alone, cut at the block's end.
    void DrawBlock(int left, int top, int height);

private:
    struct Line
    {
        QTextBlock block;
        int index;
        double top;
        double bottom;
    };

    GraphicsPtr m_graphics;
    std::unique_ptr<QTextDocument> m_text;
    QColor m_textColor;
    std::vector<Line> m_lines;
    size_t m_next = 0;
};

using StyledTextPrinterPtr = std::shared_ptr<StyledTextPrinter>;

} // namespace fw

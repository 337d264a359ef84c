// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/StyledTextPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <utility>

namespace fw {

StyledTextPrinter::StyledTextPrinter(
    GraphicsPtr graphics, std::unique_ptr<QTextDocument> text, int width, const QColor& textColor)
    : m_graphics(std::move(graphics))
    , m_text(std::move(text))
    , m_textColor(textColor)
{
    // Laid out on the printer itself, so the fonts take the printer's metrics.
    m_text->documentLayout()->setPaintDevice(m_graphics->printer());
    m_text->setDocumentMargin(0);
    m_text->setTextWidth(width * m_graphics->scale());
    m_text->documentLayout()->documentSize();
    for (QTextBlock block = m_text->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const double y = layout->position().y();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            m_lines.push_back({ block, i, y + line.y(), y + line.y() + line.height() });
        }
    }
}

StyledTextPrinter::~StyledTextPrinter() = default;

void StyledTextPrinter::DrawBlock(int left, int top, int height)
{
    if (Eof())
        return;
    const double first = m_lines[m_next].top;
    const double limit = first + height * m_graphics->scale();
    size_t end = m_next + 1;
    while (end < m_lines.size() && m_lines[end].bottom <= limit)
        ++end;
    const double last = std::min(m_lines[end - 1].bottom, limit);
    const size_t begin = std::exchange(m_next, end);

    if (!m_graphics->startDrawing())
        return;
    QPainter* painter = m_graphics->painter();
    painter->save();
    // Line by line: a line that belongs to another block must not be drawn here, not even
    // hidden by a clip, or a PDF would hold it twice.
    const QPointF origin(left * m_graphics->scale(), top * m_graphics->scale() - first);
    const double width = m_text->textWidth();
    painter->setClipRect(QRectF(origin.x() - width, top * m_graphics->scale(), 3 * width, last - first));
    painter->setPen(m_textColor);
    for (size_t i = begin; i < end; ++i) {
        const Line& line = m_lines[i];
        line.block.layout()->lineAt(line.index).draw(painter, origin + line.block.layout()->position());
    }
    painter->restore();
}

} // namespace fw

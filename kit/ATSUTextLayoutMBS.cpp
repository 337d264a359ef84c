// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/ATSUTextLayoutMBS.h"

#include "kit/CGContextMBS.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kit {

namespace {

// Above this pixel size Qt's raster engine fills each glyph's outline on every draw, which
// costs milliseconds a line at full-screen sizes (its QT_MAX_CACHED_GLYPH_SIZE, 64).
constexpr int kLargestCachedGlyphSize = 64;

double lineWidthOf(double width)
{
    // A line narrower than one character still takes one.
    return std::isfinite(width) ? std::max(width, 0.0) : std::numeric_limits<double>::max() / 4;
}

} // namespace

ATSUTextLayoutMBS::ATSUTextLayoutMBS() = default;
ATSUTextLayoutMBS::~ATSUTextLayoutMBS() = default;

void ATSUTextLayoutMBS::Create()
{
    m_text.clear();
    m_textStart = 0;
    m_style.reset();
    m_context = 0;
    m_fontMerging = false;
    m_lines.reset();
    m_single.reset();
    m_glyphFonts.clear();
    m_glyphImages.clear();
}

void ATSUTextLayoutMBS::SetTextPointerLocation(const QString& text, int32_t offset, int32_t length, int32_t totalLength)
{
    const int32_t available = totalLength < 0 ? static_cast<int32_t>(text.size())
                                              : std::min(totalLength, static_cast<int32_t>(text.size()));
    const int32_t start = std::clamp(offset < 0 ? 0 : offset, 0, available);
    const int32_t span = length < 0 ? available - start : std::min(length, available - start);
    const QString range = text.mid(start, span);
    if (range == m_text && start == m_textStart)
        return;
    m_text = range;
    m_textStart = start;
    m_lines.reset();
    m_single.reset();
}

void ATSUTextLayoutMBS::SetRunStyle(std::shared_ptr<ATSUStyleMBS> style, int32_t, int32_t)
{
    m_style = std::move(style);
}

QFont ATSUTextLayoutMBS::currentFont() const
{
    return m_style ? m_style->font(m_fontMerging) : ATSUStyleMBS().font(m_fontMerging);
}

std::unique_ptr<QTextLayout> ATSUTextLayoutMBS::newLayout(const QString& text, const QFont& font) const
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Lines start where DrawText puts them, right-to-left paragraphs too.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    return layout;
}

int32_t ATSUTextLayoutMBS::BreakLine(int32_t start, double width, bool)
{
    const int32_t local = std::max(start, m_textStart) - m_textStart;
    if (local >= m_text.size())
        return start;
    const QFont font = currentFont();
    const double lineWidth = lineWidthOf(width);
    if (!m_lines || m_linesFont != font || m_linesWidth != lineWidth) {
        m_lines = newLayout(m_text, font);
        m_linesFont = font;
        m_linesWidth = lineWidth;
        m_linesComplete = false;
    }

    const int count = m_lines->lineCount();
    const int next = count == 0 ? 0 : m_lines->lineAt(count - 1).textStart() + m_lines->lineAt(count - 1).textLength();
    if (local == next && !m_linesComplete) {
        QTextLine line = m_lines->createLine();
        if (line.isValid()) {
            line.setLineWidth(lineWidth);
            if (line.textLength() > 0)
                return m_textStart + line.textStart() + line.textLength();
        }
        m_linesComplete = true;
    } else if (local < next) {
        // Asked again for a line already broken: binary search on the line starts.
        int low = 0;
        int high = count - 1;
        while (low <= high) {
            const int middle = (low + high) / 2;
            const QTextLine line = m_lines->lineAt(middle);
            if (line.textStart() == local)
                return m_textStart + local + line.textLength();
            if (line.textStart() < local)
                low = middle + 1;
            else
                high = middle - 1;
        }
    }

    // A start no line begins at: break the rest of the text on its own.
    auto rest = newLayout(m_text.mid(local), font);
    QTextLine line = rest->createLine();
    if (!line.isValid())
        return start;
    line.setLineWidth(lineWidth);
    return m_textStart + local + line.textLength();
}

QTextLine ATSUTextLayoutMBS::lineFor(int32_t localStart, int32_t length)
{
    const QFont font = currentFont();
    if (m_lines && m_linesFont == font) {
        const int count = m_lines->lineCount();
        int low = 0;
        int high = count - 1;
        while (low <= high) {
            const int middle = (low + high) / 2;
            const QTextLine line = m_lines->lineAt(middle);
            if (line.textStart() == localStart) {
                if (line.textLength() == length)
                    return line;
                break;
            }
            if (line.textStart() < localStart)
                low = middle + 1;
            else
                high = middle - 1;
        }
    }
    if (!m_single || m_singleFont != font || m_singleStart != localStart || m_singleLength != length) {
        m_single = newLayout(m_text.mid(localStart, length), font);
        m_singleFont = font;
        m_singleStart = localStart;
        m_singleLength = length;
        QTextLine line = m_single->createLine();
        if (line.isValid())
            line.setNumColumns(std::max(length, 1));
        return line;
    }
    return m_single->lineAt(0);
}

void ATSUTextLayoutMBS::MeasureText(
    int32_t start, int32_t length, double& before, double& after, double& ascent, double& descent)
{
    before = after = ascent = descent = 0;
    const int32_t local = std::clamp(start - m_textStart, 0, static_cast<int32_t>(m_text.size()));
    const int32_t span = std::clamp(length, 0, static_cast<int32_t>(m_text.size()) - local);
    const QTextLine line = lineFor(local, span);
    if (!line.isValid())
        return;
    after = line.naturalTextWidth();
    ascent = line.ascent();
    descent = line.descent();
}

void ATSUTextLayoutMBS::DrawText(int32_t start, int32_t length, double x, double y)
{
    CGContextMBS* context = CGContextMBS::fromHandle(m_context);
    if (!context)
        return;
    const int32_t local = std::clamp(start - m_textStart, 0, static_cast<int32_t>(m_text.size()));
    const int32_t span = std::clamp(length, 0, static_cast<int32_t>(m_text.size()) - local);
    const QTextLine line = lineFor(local, span);
    if (!line.isValid())
        return;
    QPainter painter;
    if (!context->beginPainting(painter))
        return;
    const QColor color = m_style ? m_style->TextColor() : QColor(Qt::black);
    const double top = context->image().height() - y - line.ascent();
    const QPointF origin(x - line.x(), top - line.y());
    if (currentFont().pixelSize() <= kLargestCachedGlyphSize) {
        painter.setPen(color);
        line.draw(&painter, origin);
    } else {
        drawGlyphImages(painter, line, origin, color);
    }
}

void ATSUTextLayoutMBS::drawGlyphImages(QPainter& painter, const QTextLine& line, QPointF origin, const QColor& color)
{
    if (color != m_glyphColor) {
        m_glyphImages.clear();
        m_glyphColor = color;
    }
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        qsizetype fontIndex = m_glyphFonts.indexOf(font);
        if (fontIndex < 0) {
            fontIndex = m_glyphFonts.size();
            m_glyphFonts.append(font);
        }
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const quint64 key = (static_cast<quint64>(fontIndex) << 32) | glyphs.at(i);
            auto found = m_glyphImages.constFind(key);
            if (found == m_glyphImages.constEnd()) {
                GlyphImage glyph;
                const QRectF box = font.boundingRect(glyphs.at(i));
                glyph.offset = QPoint(qRound(box.x()), qRound(box.y()));
                glyph.image = font.alphaMapForGlyph(glyphs.at(i), QRawFont::PixelAntialiasing)
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
                if (!glyph.image.isNull()) {
                    QPainter tint(&glyph.image);
                    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
                    tint.fillRect(glyph.image.rect(), color);
                }
                found = m_glyphImages.insert(key, glyph);
            }
            if (found->image.isNull())
                continue;
            const QPointF at = origin + positions.at(i);
            painter.drawImage(QPoint(qRound(at.x()), qRound(at.y())) + found->offset, found->image);
        }
    }
}

} // namespace kit

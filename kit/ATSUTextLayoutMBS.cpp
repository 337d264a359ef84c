// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/ATSUTextLayoutMBS.h"

#include "kit/CGContextMBS.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kit {

namespace {

// Above this pixel size Qt's raster engine fills each glyph's outline on every draw, which
// costs milliseconds a line at full-screen sizes (its QT_MAX_CACHED_GLYPH_SIZE, 64).
constexpr int kLargestCachedGlyphSize = 64;

// A line is taken from a bounded layout only when it ends this far before the part of the
// text laid out: closer, the characters past the cut could still change its break or its
// shaping. The window starts at what a screen shows and grows as lines are asked for.
constexpr int32_t kCutMargin = 64;
constexpr int32_t kFirstWindow = 2048;

bool isIsolateInitiator(char32_t c)
{
    return c == 0x2066 || c == 0x2067 || c == 0x2068;
}

// The bidi classes that end the reach of the characters before them: the resolution of a
// neutral or weak character never looks past the next one of these.
bool closesBidiContext(QChar::Direction d)
{
    return d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL || d == QChar::DirEN || d == QChar::DirAN;
}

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
    m_bounded = true;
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
    studyBidi();
}

void ATSUTextLayoutMBS::studyBidi()
{
    // The layout is given a part of the text at a time, so the paragraph's direction is
    // fixed from the whole text, as the engine would find it.
    m_direction = m_text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    m_bidiLocal = true;
    m_lastPdi = -1;
    const char16_t* p = reinterpret_cast<const char16_t*>(m_text.constData());
    const qsizetype n = m_text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Nothing below U+0590 is right-to-left, an Arabic number or a bidi control.
        if (p[i] < 0x0590)
            continue;
        char32_t c = p[i];
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            c = QChar::surrogateToUcs4(p[i], p[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirRLE:
        case QChar::DirLRO:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
            m_bidiLocal = false;
            break;
        case QChar::DirPDI:
            m_bidiLocal = false;
            m_lastPdi = i;
            break;
        default:
            break;
        }
    }
}

int32_t ATSUTextLayoutMBS::safeCut(qsizetype wanted) const
{
    const qsizetype n = m_text.size();
    if (wanted >= n)
        return static_cast<int32_t>(n);
    // Without right-to-left text every character sits at the paragraph's level wherever
    // the text is cut.
    if (m_bidiLocal)
        return static_cast<int32_t>(wanted);
    // Cut right after a character that closes the bidi context of all before it, outside
    // every isolate unless no isolate can be closed after the cut, and only once every open
    // first-strong isolate has met the strong character that gives its direction.
    const char16_t* p = reinterpret_cast<const char16_t*>(m_text.constData());
    // The open isolates, innermost last: whether each still waits for its direction.
    std::vector<bool> open;
    qsizetype waiting = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = p[i];
        qsizetype next = i + 1;
        if (QChar::isHighSurrogate(c) && next < n && QChar::isLowSurrogate(p[next]))
            c = QChar::surrogateToUcs4(p[i], p[next++]);
        const QChar::Direction direction = QChar::direction(c);
        if (isIsolateInitiator(c)) {
            open.push_back(c == 0x2068);
            waiting += c == 0x2068 ? 1 : 0;
        } else if (c == 0x2069 && !open.empty()) {
            waiting -= open.back() ? 1 : 0;
            open.pop_back();
        } else if (!open.empty() && open.back()
            && (direction == QChar::DirL || direction == QChar::DirR || direction == QChar::DirAL)) {
            // Only the isolate's own characters count, not those of isolates inside it.
            open.back() = false;
            --waiting;
        }
        if (next >= wanted && closesBidiContext(direction) && waiting == 0 && (open.empty() || m_lastPdi < next))
            return static_cast<int32_t>(next);
        i = next - 1;
    }
    return static_cast<int32_t>(n);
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
    // Unbounded, the engine finds the direction itself from the text it has, all of it.
    option.setTextDirection(m_bounded ? m_direction : Qt::LayoutDirectionAuto);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    return layout;
}

void ATSUTextLayoutMBS::layOutWindow(qsizetype wanted, const QFont& font, double lineWidth)
{
    m_window = m_bounded ? safeCut(wanted) : m_text.size();
    m_lines = newLayout(m_window == m_text.size() ? m_text : m_text.left(m_window), font);
    m_linesFont = font;
    m_linesWidth = lineWidth;
    m_linesComplete = false;
}

int32_t ATSUTextLayoutMBS::BreakLine(int32_t start, double width, bool)
{
    const int32_t local = std::max(start, m_textStart) - m_textStart;
    if (local >= m_text.size())
        return start;
    const QFont font = currentFont();
    const double lineWidth = lineWidthOf(width);
    if (!m_lines || m_linesFont != font || m_linesWidth != lineWidth)
        layOutWindow(kFirstWindow, font, lineWidth);

    for (;;) {
        const int count = m_lines->lineCount();
        const int next
            = count == 0 ? 0 : m_lines->lineAt(count - 1).textStart() + m_lines->lineAt(count - 1).textLength();
        if (local < next) {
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
            break;
        }
        if (local > next || m_linesComplete)
            break;
        QTextLine line = m_lines->createLine();
        if (line.isValid())
            line.setLineWidth(lineWidth);
        if (!line.isValid() || line.textLength() <= 0) {
            m_linesComplete = m_window == m_text.size();
            if (m_linesComplete)
                break;
        } else if (m_window == m_text.size() || line.textStart() + line.textLength() <= m_window - kCutMargin) {
            return m_textStart + line.textStart() + line.textLength();
        }
        // The line reaches too near the cut: lay out more of the text and break again up to
        // here. The lines before it end far enough from either cut to be the same.
        layOutWindow(std::max<qsizetype>(m_window * 4, local + kFirstWindow), font, lineWidth);
        while (m_lines->lineCount() == 0
            || m_lines->lineAt(m_lines->lineCount() - 1).textStart()
                    + m_lines->lineAt(m_lines->lineCount() - 1).textLength()
                < local) {
            QTextLine again = m_lines->createLine();
            if (!again.isValid())
                break;
            again.setLineWidth(lineWidth);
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

bool ATSUTextLayoutMBS::inPrimaryFont(qsizetype from) const
{
    QFont primary = currentFont();
    primary.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(primary);
    // Known answers for the Basic Multilingual Plane: 1 in the font, 2 not.
    std::vector<quint8> known(0x10000, 0);
    const char16_t* p = reinterpret_cast<const char16_t*>(m_text.constData());
    for (qsizetype i = from; i < m_text.size(); ++i) {
        const char16_t c = p[i];
        if (c >= 0x20 && c < 0x7F && known[c] == 1)
            continue;
        // Beyond the plane (emoji, mostly) another font is likely: no promise.
        if (QChar::isSurrogate(c))
            return false;
        if (known[c] == 0)
            known[c] = metrics.inFontUcs4(c) ? 1 : 2;
        if (known[c] == 2)
            return false;
    }
    return true;
}

double ATSUTextLayoutMBS::TrailingLineDescent(int32_t start, double width)
{
    const qsizetype local = std::max(start, m_textStart) - m_textStart;
    if (local >= m_text.size())
        return 0;
    double before = 0;
    double after = 0;
    double ascent = 0;
    double descent = 0;
    // Lines of the primary font's characters all have its descent.
    if (!m_bounded || inPrimaryFont(local)) {
        const int32_t end = BreakLine(start, width, true);
        MeasureText(start, end - start, before, after, ascent, descent);
        return descent;
    }
    // Else break the rest window by window, each from a line start of the one before.
    const QFont font = currentFont();
    const double lineWidth = lineWidthOf(width);
    qsizetype from = local;
    qsizetype window = kFirstWindow;
    for (;;) {
        const qsizetype cut = std::min<qsizetype>(m_text.size(), from + window);
        auto layout = newLayout(m_text.mid(from, cut - from), font);
        qsizetype restart = -1;
        double last = 0;
        for (;;) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(lineWidth);
            if (line.textLength() <= 0)
                break;
            if (cut < m_text.size() && from + line.textStart() + line.textLength() > cut - kCutMargin) {
                restart = from + line.textStart();
                break;
            }
            last = line.descent();
        }
        if (restart < 0)
            return last;
        if (restart == from)
            window *= 4;
        from = restart;
    }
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

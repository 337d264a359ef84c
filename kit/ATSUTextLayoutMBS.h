// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/ATSUStyleMBS.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRawFont>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <memory>

class QPainter;
class QTextLayout;
class QTextLine;

namespace kit {

//! Breaks a text into lines, measures and draws them. Offsets and lengths count UTF-16
//! code units from the start of the text given. Lines are laid out once for a font and a
//! width and kept, so breaking a text line after line shapes it once.
class ATSUTextLayoutMBS
{
public:
    ATSUTextLayoutMBS();
    ~ATSUTextLayoutMBS();
    ATSUTextLayoutMBS(const ATSUTextLayoutMBS&) = delete;
    ATSUTextLayoutMBS& operator=(const ATSUTextLayoutMBS&) = delete;

    //! Back to an empty layout.
    void Create();
    //! offset −1 is the beginning of the text, length −1 up to its end; totalLength, when
    //! not negative, is how much of text the layout may read.
    void SetTextPointerLocation(const QString& text, int32_t offset, int32_t length, int32_t totalLength);
    //! One style serves the whole text; it is read when lines are laid out, so later
    //! changes to it (its size) take effect on the next break.
    void SetRunStyle(std::shared_ptr<ATSUStyleMBS> style, int32_t offset, int32_t length);
    //! The Handle of the CGContextMBS that DrawText draws into.
    void SetCGContext(quintptr handle) { m_context = handle; }
    //! On: characters the font lacks come from a substitute font.
    bool TransientFontMatching() const { return m_fontMerging; }
    void setTransientFontMatching(bool on) { m_fontMerging = on; }

    //! The offset just past the line that starts at start and fits width; start itself when
    //! no text is left. Lines break between words, and inside a word that is wider than the
    //! line, so a line holds at least one character.
    int32_t BreakLine(int32_t start, double width, bool soft);
    //! before and after are the left and right ends of the range's glyphs; ascent and
    //! descent are positive distances from the baseline.
    void MeasureText(int32_t start, int32_t length, double& before, double& after, double& ascent, double& descent);
    //! Draws the range with its baseline origin at (x, y) in the context's Quartz coordinates.
    void DrawText(int32_t start, int32_t length, double x, double y);

    //! Off: the whole text is laid out at once, as tests compare against.
    void setBounded(bool on) { m_bounded = on; }

    //! The descent of the last line that breaking from start to the end of the text gives,
    //! without laying out all of it where its characters promise one descent.
    double TrailingLineDescent(int32_t start, double width);

private:
    QFont currentFont() const;
    //! Where the text's bidi levels, its direction and its isolates' contents are.
    void studyBidi();
    //! The shortest prefix, at least wanted long, whose bidi levels are those the whole
    //! text gives them.
    int32_t safeCut(qsizetype wanted) const;
    //! m_lines anew over a prefix of at least wanted units.
    void layOutWindow(qsizetype wanted, const QFont& font, double lineWidth);
    //! Whether every character from from on is in the style's own font.
    bool inPrimaryFont(qsizetype from) const;
    std::unique_ptr<QTextLayout> newLayout(const QString& text, const QFont& font) const;
    //! The laid-out line that spans exactly that range, else the range laid out alone.
    QTextLine lineFor(int32_t localStart, int32_t length);
    void drawGlyphImages(QPainter& painter, const QTextLine& line, QPointF origin, const QColor& color);

    QString m_text;
    int32_t m_textStart = 0;
    std::shared_ptr<ATSUStyleMBS> m_style;
    quintptr m_context = 0;
    bool m_fontMerging = false;

    bool m_bounded = true;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    bool m_bidiLocal = true;
    qsizetype m_lastPdi = -1;

    // The text broken into lines for one font and width, line after line as asked; only
    // its first m_window units are laid out, more as lines reach near that cut.
    std::unique_ptr<QTextLayout> m_lines;
    qsizetype m_window = 0;
    QFont m_linesFont;
    double m_linesWidth = 0;
    bool m_linesComplete = false;

    // A range that no laid-out line spans, laid out on its own.
    std::unique_ptr<QTextLayout> m_single;
    QFont m_singleFont;
    int32_t m_singleStart = -1;
    int32_t m_singleLength = -1;

    // Glyphs rendered once for the drawing of large text, by font and glyph index.
    struct GlyphImage
    {
        QImage image;
        QPoint offset;
    };
    QList<QRawFont> m_glyphFonts;
    QHash<quint64, GlyphImage> m_glyphImages;
    QColor m_glyphColor;
};

} // namespace kit

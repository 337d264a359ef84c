// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/ATSUStyleMBS.h"
#include "kit/ATSUTextLayoutMBS.h"
#include "kit/CGContextMBS.h"
#include "kit/OverlayWindowMBS.h"
#include "tests/support/TextFixtures.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>
#include <memory>

using support::repeated;

namespace {

// One broken line: the text from start up to, but not including, end, with the measurements
// MeasureText gave for that range.
struct Line
{
    int32_t start;
    int32_t end;
    double after;
    double ascent;
    double descent;
};

//! Lays text out in a fresh layout the way the overlay's painting does.
class Laid
{
public:
    Laid(const QString& text, double size, bool merging = true)
        : style(std::make_shared<kit::ATSUStyleMBS>())
    {
        // Create puts a style back to its defaults, as styleMakesTheFont shows for weight and
        // colour, so the size is set after it.
        style->Create();
        style->setSize(size);
        layout.Create();
        layout.SetTextPointerLocation(text, -1, -1, static_cast<int32_t>(text.size()));
        layout.SetRunStyle(style, -1, static_cast<int32_t>(text.size()));
        layout.setTransientFontMatching(merging);
        // Counted in UTF-16 units, the same units as the offsets BreakLine takes and returns.
        m_length = static_cast<int32_t>(text.size());
    }

    // Breaks the whole text at the given width. Each line begins where the one before ended, so
    // the lines join without gap or overlap. The layout is asked afresh on each call, so a style
    // change in between takes effect.
    QList<Line> lines(double width)
    {
        QList<Line> result;
        int32_t start = 0;
        while (start < m_length) {
            const int32_t end = layout.BreakLine(start, width, true);
            // Without progress the loop would never end. Stopping leaves the last line short of
            // the text's end, which breaksCoverTheText then reports.
            if (end <= start)
                break;
            Line line { start, end, 0, 0, 0 };
            // MeasureText insists on this output, but no test of whole lines needs it.
            double before = 0;
            layout.MeasureText(start, end - start, before, line.after, line.ascent, line.descent);
            result.append(line);
            start = end;
        }
        return result;
    }

    // Shared with the layout, so a test can change size or colour here and the layout works with
    // the new value.
    std::shared_ptr<kit::ATSUStyleMBS> style;
    kit::ATSUTextLayoutMBS layout;

private:
    int32_t m_length = 0;
};

//! Row range of pixels that are not fully transparent, in image rows; {-1, -1} when none.
QPair<int, int> inkRows(const QImage& image)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // One visible pixel settles the row, so the scan moves on to the next. The first hit
            // fixes the top, and each later row with ink pushes the bottom down.
            if (qAlpha(image.pixel(x, y)) > 0) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return { first, last };
}

// Goes column by column, so the first hit is the leftmost ink whatever its row. Gives -1 for an
// image without any.
int firstInkColumn(const QImage& image)
{
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return x;
        }
    }
    return -1;
}

} // namespace

class TestTextLayout : public QObject
{
    Q_OBJECT

private slots:
    void styleMakesTheFont();
    void breaksCoverTheText_data();
    void breaksCoverTheText();
    void linesBreakBetweenWords();
    void longWordBreaksAtTheLastCharacterThatFits();
    void largerSizeGivesMoreLines();
    void breakFromAnyOffset();
    void boundedBreaksAreTheWholeOnes_data();
    void boundedBreaksAreTheWholeOnes();
    void measureAnyRange();
    void drawsAtTheBaselineInQuartzCoordinates_data();
    void drawsAtTheBaselineInQuartzCoordinates();
    void drawsInTheStyleColour_data();
    void drawsInTheStyleColour();
    void drawsNothingWithoutAContext();
};

void TestTextLayout::styleMakesTheFont()
{
    kit::ATSUStyleMBS style;
    style.setSize(33);
    style.setBold(true);
    style.setTextColor(Qt::red);
    style.Create();
    // Bold and red were set before Create and must be gone after it.
    QVERIFY(!style.Bold());
    QCOMPARE(style.TextColor(), QColor(Qt::black));
    style.setSize(60);
    const QFont font = style.font(true);
    // The size is in pixels, not points, so the result does not depend on the screen's resolution.
    QCOMPARE(font.pixelSize(), 60);
    QCOMPARE(font.weight(), QFont::Normal);
    // No family chosen: the engine's default, DejaVu Sans where that is the only font.
    QCOMPARE(QFontInfo(font).family(), QFontInfo(QFont()).family());
    QVERIFY(font.styleStrategy() != QFont::NoFontMerging);
    // The argument says whether Qt may take missing glyphs from other fonts; false has to switch
    // that off.
    QCOMPARE(style.font(false).styleStrategy(), QFont::NoFontMerging);
    style.setSize(0);
    // QFont does not accept a pixel size of 0, so the style raises it to 1.
    QCOMPARE(style.font(true).pixelSize(), 1);
}

void TestTextLayout::breaksCoverTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    const QString sentence = QStringLiteral("What is the opening bid with 12 points and a five-card major? ");
    QTest::newRow("sentence") << sentence << 300.0;
    // No letter fits into 3 pixels, nor into none at all, yet each line must still take something
    // or the breaking would stand still.
    QTest::newRow("narrower_than_a_letter") << sentence << 3.0;
    QTest::newRow("no_width") << sentence << 0.0;
    QTest::newRow("long_text") << repeated(sentence, 100000) << 1260.0;
    QTest::newRow("one_long_word") << repeated(QStringLiteral("x"), 5000) << 400.0;
    QTest::newRow("arabic") << repeated(QStringLiteral("مرحبا بالعالم كيف حالك "), 400) << 300.0;
    QTest::newRow("hebrew_in_latin") << repeated(QStringLiteral("shalom שלום עולם world "), 300) << 250.0;
    QTest::newRow("cjk") << repeated(QStringLiteral("漢字仮名交じり文の試験です。"), 600) << 300.0;
    // These three symbols take two UTF-16 units each, so a break at the wrong unit would split one
    // of them.
    QTest::newRow("beyond_bmp") << repeated(QStringLiteral("\U0001F600\U0001D538\U00020000a "), 500) << 120.0;
    QTest::newRow("combining") << repeated(QStringLiteral("e\u0301\u0302"), 900) << 90.0;
    // The null character does not end the text: a QStringLiteral carries its length. Also in here
    // are a right-to-left override, a zero-width space and a line separator.
    QTest::newRow("controls") << repeated(QStringLiteral("a\tb\nc\rd\u0000e\u202Ef\u200Bg\u2028h "), 500) << 150.0;
    // Each repetition starts with a high half and ends with a low one. Where two meet, the low
    // half comes first, so no valid pair arises.
    QTest::newRow("lone_surrogates") << repeated(QString(QChar(0xD83D)) + QStringLiteral("ab") + QChar(0xDE00), 400)
                                     << 60.0;
}

void TestTextLayout::breaksCoverTheText()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    Laid laid(text, 30);
    const QList<Line> lines = laid.lines(width);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first().start, 0);
    // Together with the start at 0 this covers the whole text, because lines() starts each line at
    // the end of the last.
    QCOMPARE(lines.last().end, text.size());
    for (const Line& line : lines) {
        QVERIFY(line.end > line.start);
        // Never between the two halves of a character beyond the BMP.
        if (line.end < text.size())
            QVERIFY(!(text.at(line.end - 1).isHighSurrogate() && text.at(line.end).isLowSurrogate()));
        // Must hold for lines of control characters or unpaired halves too, since a line without
        // height would be painted over the next one.
        QVERIFY(line.ascent > 0);
        QVERIFY(line.descent >= 0);
        QVERIFY(line.after >= 0);
    }
}

void TestTextLayout::linesBreakBetweenWords()
{
    const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    Laid laid(text, 24);
    const double width = 200;
    const QList<Line> lines = laid.lines(width);
    // Guards the loop below, which needs lines with a successor for its last check to run at all.
    QVERIFY(lines.size() >= 3);
    const QFontMetricsF metrics(laid.style->font(true));
    for (int i = 0; i < lines.size(); ++i) {
        const Line& line = lines.at(i);
        // The blank belongs to the line it ends, so the next line starts with a letter.
        QVERIFY2(line.end == text.size() || text.at(line.end - 1) == QLatin1Char(' '),
            qPrintable(text.mid(line.start, line.end - line.start)));
        QVERIFY(line.after <= width);
        // The advance end leaves out the blank the line ends with.
        QCOMPARE(line.after, metrics.horizontalAdvance(text.mid(line.start, line.end - line.start).trimmed()));
        // The next line's first word would not have fitted.
        if (i + 1 < lines.size()) {
            const QString nextWord = text.mid(lines.at(i + 1).start).section(QLatin1Char(' '), 0, 0);
            // The line is taken with its trailing blank here, because that blank would stand
            // between the two words if they shared a line.
            QVERIFY(metrics.horizontalAdvance(text.mid(line.start, line.end - line.start) + nextWord) > width);
        }
    }
}

void TestTextLayout::longWordBreaksAtTheLastCharacterThatFits()
{
    const QString word = repeated(QStringLiteral("abcdefghij"), 300);
    Laid laid(word, 30);
    const double width = 400;
    const QList<Line> lines = laid.lines(width);
    QVERIFY(lines.size() > 5);
    const QFontMetricsF metrics(laid.style->font(true));
    // Leaves out the last line, which has no following character to test.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const Line& line = lines.at(i);
        QVERIFY(line.after <= width);
        // One character more than the line has must be too wide. Together with the check above,
        // this pins the break to a single place.
        QVERIFY(metrics.horizontalAdvance(word.mid(line.start, line.end - line.start + 1)) > width);
    }
}

void TestTextLayout::largerSizeGivesMoreLines()
{
    const QString text = repeated(QStringLiteral("Spades hearts diamonds clubs. "), 600);
    Laid laid(text, 20);
    const QList<Line> small = laid.lines(800);
    // The size changes through the style alone and the layout is told nothing, so it must not go
    // on using breaks made for the old size.
    laid.style->setSize(40);
    const QList<Line> large = laid.lines(800);
    // At twice the size about half as much fits on a line, giving roughly twice the lines. Asking
    // for half as many again leaves room for the uneven ends of lines broken between words.
    QVERIFY(large.size() > small.size() * 3 / 2);
    QVERIFY(large.first().ascent > small.first().ascent * 1.8);
    // Asking again at the first size gives the first answer.
    laid.style->setSize(20);
    const QList<Line> again = laid.lines(800);
    QCOMPARE(again.size(), small.size());
    QCOMPARE(again.last().start, small.last().start);
}

void TestTextLayout::boundedBreaksAreTheWholeOnes_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("latin") << repeated(QStringLiteral("One club, one heart, two spades. "), 40000);
    QTest::newRow("no_blanks") << repeated(QStringLiteral("w"), 9000);
    QTest::newRow("cjk") << repeated(QStringLiteral("橋牌の競りとは何ですか。"), 20000);
    // Here the last characters are of another script than the rest, so the descent of the last
    // line need not match that of the lines before it.
    QTest::newRow("thai_at_the_end") << (repeated(QStringLiteral("x"), 9000) + QStringLiteral("\u0E01\u0E02"));
    QTest::newRow("hebrew") << repeated(QStringLiteral("מה פירוש ההכרזה? 2 ללא שליט, "), 20000);
}

// Broken line after line, a bounded layout gives the lines of the whole text, and the
// descent of its last line without breaking that far.
void TestTextLayout::boundedBreaksAreTheWholeOnes()
{
    QFETCH(QString, text);
    Laid bounded(text, 30);
    Laid whole(text, 30);
    // The unbounded layout breaks the text as a whole and serves as the reference for the other
    // one.
    whole.layout.setBounded(false);
    const QList<Line> all = whole.lines(900);
    // More lines than the loop compares, so that there is still text left when the trailing
    // descent is asked for.
    QVERIFY(all.size() > 20);
    int32_t start = 0;
    for (int i = 0; i < 20; ++i) {
        const int32_t end = bounded.layout.BreakLine(start, 900, true);
        QCOMPARE(end, all.at(i).end);
        start = end;
    }
    // Asked first from the line after the twentieth, then from the start of the last line itself.
    // Both must give the descent of the last line.
    QCOMPARE(bounded.layout.TrailingLineDescent(start, 900), all.last().descent);
    QCOMPARE(bounded.layout.TrailingLineDescent(all.last().start, 900), all.last().descent);
}

void TestTextLayout::breakFromAnyOffset()
{
    const QString text = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta");
    Laid laid(text, 20);
    // Offset 3 is inside "alpha": a line may start in the middle of a word.
    const int32_t end = laid.layout.BreakLine(3, 120, true);
    QVERIFY(end > 3);
    QVERIFY(end <= text.size());
    QCOMPARE(laid.layout.BreakLine(text.size(), 120, true), text.size());
    // At or past the end the offset comes back unchanged, which a caller's loop can take as the
    // sign to stop.
    QCOMPARE(laid.layout.BreakLine(text.size() + 5, 120, true), text.size() + 5);
    // A line asked twice ends at the same place.
    const int32_t first = laid.layout.BreakLine(0, 120, true);
    // A break elsewhere in between, so that the repeated question cannot simply be answered from
    // the latest result.
    laid.layout.BreakLine(first, 120, true);
    QCOMPARE(laid.layout.BreakLine(0, 120, true), first);
}

void TestTextLayout::measureAnyRange()
{
    const QString text = QStringLiteral("Bridge bids");
    Laid laid(text, 40);
    // Starting from -1, a value none of the checks below expects, shows up any output that was not
    // written.
    double before = -1;
    double after = -1;
    double ascent = -1;
    double descent = -1;
    // Measures the six letters of "Bridge" without a BreakLine before it. The range ends inside
    // the text, so the width must not include anything after it.
    laid.layout.MeasureText(0, 6, before, after, ascent, descent);
    const QFontMetricsF metrics(laid.style->font(true));
    QCOMPARE(before, 0.0);
    QCOMPARE(after, metrics.horizontalAdvance(QStringLiteral("Bridge")));
    QCOMPARE(ascent, metrics.ascent());
    QCOMPARE(descent, metrics.descent());
}

// Two sizes: up to 64 pixels Qt draws the glyphs itself, above it the layout blits glyph
// images of its own.
void TestTextLayout::drawsAtTheBaselineInQuartzCoordinates_data()
{
    QTest::addColumn<double>("size");
    QTest::newRow("small") << 40.0;
    QTest::newRow("large") << 150.0;
}

void TestTextLayout::drawsAtTheBaselineInQuartzCoordinates()
{
    QFETCH(double, size);
    kit::OverlayWindowMBS overlay;
    QCOMPARE(overlay.Create(0, 0, 600, 300), 0);
    const std::shared_ptr<kit::CGContextMBS> context = overlay.Context();
    Laid laid(QStringLiteral("HH"), size);
    // The layout gets a handle and not the context itself, so it does not keep the context alive.
    laid.layout.SetCGContext(context->Handle());
    const int32_t end = laid.layout.BreakLine(0, 580, true);
    QCOMPARE(end, 2);
    // Baseline 30 above the bottom: the flat-bottomed H sits on image row 269.
    laid.layout.DrawText(0, 2, 50, 30);
    const QImage& image = context->image();
    const QPair<int, int> rows = inkRows(image);
    // 300 rows less 30 puts the baseline at the lower edge of row 269. One row either way is left
    // for antialiasing.
    QVERIFY2(qAbs(rows.second - 269) <= 1, qPrintable(QString::number(rows.second)));
    const QFontMetricsF metrics(laid.style->font(true));
    // 270 less the first ink row is the height of the letters in rows, which for an H is the
    // font's cap height.
    QVERIFY(qAbs((270 - rows.first) - metrics.capHeight()) <= 2);
    const int left = firstInkColumn(image);
    QVERIFY2(left >= 50 && left <= 50 + metrics.leftBearing(QLatin1Char('H')) + 5, qPrintable(QString::number(left)));
    // Both letters: ink ends near the advance of the pair.
    int right = -1;
    // Scans from the right edge and stops after the first column with ink. Within a column, a hit
    // is kept when later pixels are empty.
    for (int x = image.width() - 1; x >= 0 && right < 0; --x) {
        for (int y = 0; y < image.height(); ++y)
            right = qAlpha(image.pixel(x, y)) > 0 ? x : right;
    }
    // The advance includes the blank space to the right of the second H, which carries no ink, so
    // the tolerance grows with the size: 8 pixels at 40 and 30 at 150.
    QVERIFY2(qAbs(right - (50 + metrics.horizontalAdvance(QStringLiteral("HH")))) <= size / 5,
        qPrintable(QString::number(right)));
}

void TestTextLayout::drawsInTheStyleColour_data()
{
    QTest::addColumn<double>("size");
    // The two sizes lie on either side of the 64 pixel limit, so both ways of drawing have to take
    // up the colour.
    QTest::newRow("small") << 60.0;
    QTest::newRow("large") << 120.0;
}

void TestTextLayout::drawsInTheStyleColour()
{
    QFETCH(double, size);
    kit::OverlayWindowMBS overlay;
    QCOMPARE(overlay.Create(0, 0, 200, 200), 0);
    const std::shared_ptr<kit::CGContextMBS> context = overlay.Context();
    Laid laid(QStringLiteral("\u2588"), size);
    laid.style->setTextColor(QColor(0, 0, 255));
    laid.layout.SetCGContext(context->Handle());
    laid.layout.DrawText(0, 1, 20, 20);
    // The middle of the full block is solid colour.
    const QRgb middle = context->image().pixel(20 + static_cast<int>(size / 6), 200 - 20 - static_cast<int>(size / 4));
    // At size 60 the sample is column 30, row 165; at 120 it is column 40, row 150. Both are well
    // inside the block, away from antialiased edges, so the colour can be compared exactly.
    QCOMPARE(middle, qRgba(0, 0, 255, 255));
}

void TestTextLayout::drawsNothingWithoutAContext()
{
    // A surface that lives through it all: drawing without a context, or through the handle
    // of a context that is gone, must neither crash nor land anywhere, here included.
    kit::OverlayWindowMBS survivor;
    QCOMPARE(survivor.Create(0, 0, 120, 60), 0);
    // Refers to the context's own image and not to a copy, so the last check sees what is drawn
    // later.
    const QImage& image = survivor.Context()->image();
    Laid laid(QStringLiteral("text"), 20);
    laid.layout.DrawText(0, 4, 10, 10);
    {
        kit::OverlayWindowMBS overlay;
        QCOMPARE(overlay.Create(0, 0, 120, 60), 0);
        // The overlay and its context end with this block, leaving the layout with a handle that
        // no longer resolves.
        laid.layout.SetCGContext(overlay.Context()->Handle());
    }
    laid.layout.DrawText(0, 4, 10, 10);
    // The survivor is the one surface left, so stray drawing would have to show up here.
    QCOMPARE(inkRows(survivor.Context()->image()), qMakePair(-1, -1));

    // The same call with a live context draws: the calls above were no-ops, not failures.
    laid.layout.SetCGContext(survivor.Context()->Handle());
    laid.layout.DrawText(0, 4, 10, 10);
    QVERIFY(inkRows(image).first >= 0);
}

QTEST_MAIN(TestTextLayout)
#include "tst_textlayout.moc"

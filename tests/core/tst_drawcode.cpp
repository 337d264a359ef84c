// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DrawCode.h"
#include "core/FitLayout.h"
#include "core/Module1.h"
#include "core/MyOverlayWindowMBS.h"
#include "framework/Text.h"
#include "kit/CGContextMBS.h"
#include "tests/support/TextFixtures.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

using support::repeated;

namespace {

// Premultiplied because it is compared with raw pixels of the overlay's picture. An alpha of 102
// is 0.4 of 255, so the stored channels come to about 99, 92 and 34 rather than 247, 230 and 84.
const QRgb kFilm = qPremultiply(qRgba(247, 230, 84, 102));

// Each channel may differ by 1, which absorbs rounding when the colour is premultiplied or
// blended. A wider tolerance would let faint edges of glyphs pass for film and hide stray ink.
bool isFilm(QRgb pixel)
{
    return qAbs(qRed(pixel) - qRed(kFilm)) <= 1 && qAbs(qGreen(pixel) - qGreen(kFilm)) <= 1
        && qAbs(qBlue(pixel) - qBlue(kFilm)) <= 1 && qAbs(qAlpha(pixel) - qAlpha(kFilm)) <= 1;
}

// Requires full opacity, so half-covered glyph edges blended with the film count as ink in
// checkInk but not as black. Black pixels therefore prove that solid letter strokes were drawn.
bool isBlack(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qRed(pixel) < 30 && qGreen(pixel) < 30 && qBlue(pixel) < 30;
}

const QString kLong = repeated(QStringLiteral("After one heart, a jump to two spades shows a strong hand. "), 3000);

//! Image rectangles the drawn lines may put ink in: x from the line's start to its advance
//! end, y over its glyph box; widened by margin.
QList<QRect> lineBoxes(const DrawCode::TestTrace& trace, int margin, bool tall)
{
    QList<QRect> boxes;
    for (size_t k = 0; k < trace.drawn.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        const DrawCode::TestTrace::Line& line = trace.drawn.at(k);
        // s holds the room left over in a line, so the advance is the usable width less s. With W
        // = 1280 and s = 500 the line is 1260 − 500 = 760 wide.
        const double advance = (trace.W - 20) - trace.lines.s.at(i);
        const double height = trace.lines.h.at(i);
        // Quartz: the glyph box runs from baseline − d up by h; a tall box allows any descent.
        const double bottom = tall ? line.baseline - height : line.baseline - trace.d;
        // A tall box spans baseline − h to baseline + h, twice the normal height, for text whose
        // fallback fonts may reach lower than d.
        const double top = bottom + (tall ? 2 * height : height);
        // Quartz counts y upwards and image rows count downwards, so the top edge becomes H − top.
        // With H = 800, bottom = 400 and h = 70 the box covers rows 330 to 400. toAlignedRect
        // rounds outwards, so a pixel touched in part still belongs to the box.
        boxes.append(QRectF(QPointF(line.x, trace.H - top), QPointF(line.x + advance, trace.H - bottom))
                         .toAlignedRect()
                         .adjusted(-margin, -margin, margin, margin));
    }
    return boxes;
}

// Result of checkInk. Ink means each pixel that is not film, and its rectangle stays null, hence
// invalid, when the picture is film alone.
struct InkCheck
{
    int strayPixels = 0;
    int blackPixels = 0;
    QRect ink;
};

// Classifies each pixel of the picture against the boxes. With an empty list all ink is stray,
// which is how tests assert that nothing but film was painted. Black pixels are counted inside and
// outside the boxes alike.
InkCheck checkInk(const QImage& image, const QList<QRect>& boxes)
{
    InkCheck check;
    for (int y = 0; y < image.height(); ++y) {
        // Reading rows as QRgb needs an image with 32 bits a pixel; another format would give
        // meaningless colours here.
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isFilm(row[x]))
                continue;
            // Uniting with a null rectangle gives the other one, so the first ink pixel starts the
            // bounds without pulling in the corner at 0, 0.
            check.ink |= QRect(x, y, 1, 1);
            if (isBlack(row[x]))
                ++check.blackPixels;
            bool inside = false;
            for (const QRect& box : boxes)
                inside = inside || box.contains(x, y);
            if (!inside)
                ++check.strayPixels;
        }
    }
    return check;
}

} // namespace

// Tests of the overlay's painting. Qt Test runs init and cleanup around each test function and
// each data row, so the state in Module1 (Scale, w, TheText, CT) is set up afresh. Most tests call
// makeOverlay, paint a text and compare the returned trace with the pixels left in the overlay's
// context.
class TestDrawCode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shortTextIsCentredJustAboveTheMiddle();
    void blockOfExactlyTheLimitIsNotShrunk();
    void longTextShrinksOneStepAPassAndIsCut();
    void everyPaintingStartsAgainAt20();
    void overlaySizeAtPaintingCounts();
    void filmEverywhereOutsideTheLines_data();
    void filmEverywhereOutsideTheLines();
    void filmAloneWithoutALine_data();
    void filmAloneWithoutALine();
    void badInputIsPaintedSafely_data();
    void badInputIsPaintedSafely();
    void boundedPaintingIsTheFullOne_data();
    void boundedPaintingIsTheFullOne();
    void hugeTextsShowWhatTheirBeginningShows_data();
    void hugeTextsShowWhatTheirBeginningShows();
    void nothingShowsBeforeTheFirstPainting();
    void drawwindowPaintsTheCurrentText();
    void textBandHoldsEveryGlyph_data();
    void textBandHoldsEveryGlyph();
    void boundsChangeRepaintsAtTheNewSize();

private:
    void makeOverlay(int width, int height, int scale);
    DrawCode::TestTrace paint(const QString& text, bool fullLayout = false);
    void compareWithFullLayout(const QString& bounded, const QString& full);
};

void TestDrawCode::init()
{
    Module1::Initialise();
}

void TestDrawCode::cleanup()
{
    Module1::Finalise();
}

// Replaces any overlay made earlier in the same test, so references to the old context or its
// image must not be used afterwards. A failing QCOMPARE here returns from this helper alone; the
// calling test carries on.
void TestDrawCode::makeOverlay(int width, int height, int scale)
{
    Module1::Scale = scale;
    Module1::w = std::make_unique<MyOverlayWindowMBS>();
    QCOMPARE(Module1::w->Create(0, 0, width, height), 0);
}

// Paints the text into the current overlay and returns what Draw recorded: type size of each pass,
// broken lines and drawn lines. The picture stays in the context until the next painting.
// fullLayout asks for the unbounded layout that compareWithFullLayout takes as its reference.
DrawCode::TestTrace TestDrawCode::paint(const QString& text, bool fullLayout)
{
    Module1::TheText = text;
    DrawCode::TestTrace trace;
    trace.fullLayout = fullLayout;
    DrawCode::Draw(Module1::w->Context(), Module1::w->Width(), Module1::w->Height(), &trace);
    return trace;
}

void TestDrawCode::shortTextIsCentredJustAboveTheMiddle()
{
    makeOverlay(1280, 800, 3);
    const DrawCode::TestTrace trace = paint(QStringLiteral("What does two no trump mean?"));
    // One pass at 20 × Scale = 60: a text that fits is not shrunk.
    QCOMPARE(trace.sizes, QList<double> { 60 });
    QCOMPARE(trace.lines.n, 1);
    QCOMPARE(trace.drawn.size(), 1u);
    const int32_t h = trace.lines.h.at(1);
    const double advance = (1280 - 20) - trace.lines.s.at(1);
    // Centring is over the area right of a 20 pixel margin, so the middle is (1280 + 20) / 2 = 650
    // and not 640.
    QVERIFY(qAbs(trace.drawn.at(0).x + advance / 2 - (1280 + 20) / 2.0) <= 1);
    // For a single line this reduces to H / 2 + d: the glyph box stands on the middle of the
    // screen instead of straddling it.
    QCOMPARE(trace.drawn.at(0).baseline, (800 + h) / 2.0 + trace.d - h / 2.0);

    // Quartz glyph box from H / 2 up to H / 2 + h: image rows H / 2 − h to H / 2.
    const InkCheck check = checkInk(Module1::w->Context()->image(), lineBoxes(trace, 1, false));
    QCOMPARE(check.strayPixels, 0);
    QVERIFY(check.blackPixels > 100);
    // The p in "trump" descends, so ink must come within 3 rows of the box's lower edge. This
    // catches a line placed too high, which the stray pixel check would miss if the trace were
    // equally wrong.
    QVERIFY2(
        check.ink.bottom() <= 400 && check.ink.bottom() >= 400 - 3, qPrintable(QString::number(check.ink.bottom())));
    QVERIFY(check.ink.top() >= 400 - h);
    // Three pixels of play, since the ink's bounds differ from the advance by the blank space at
    // the sides of the first and last glyph.
    QVERIFY(qAbs(check.ink.center().x() - 650) <= 3);
}

void TestDrawCode::blockOfExactlyTheLimitIsNotShrunk()
{
    // Four words that each fill a line of their own: the block is 4 × h(1).
    const QString text = QStringLiteral("MMMM MMMM MMMM MMMM");
    makeOverlay(400, 1000, 1);
    // Measures the word in a wide overlay first, so the test does not depend on the metrics of the
    // installed font.
    DrawCode::TestTrace probe = paint(QStringLiteral("MMMM"));
    const int32_t wordWidth = (400 - 20) - probe.lines.s.at(1);
    const int32_t h = probe.lines.h.at(1);

    // Leaves room for one and a half words beside the margin: one word fits, two with a blank do
    // not, so each gets a line.
    const int32_t width = 20 + wordWidth + wordWidth / 2;
    makeOverlay(width, 5 * h, 1);
    // The limit is 0.8 of the height, here 0.8 × 5h = 4h, exactly the block. This guards the
    // test's own premise: if floating point rounded the product below 4h, the block would rightly
    // shrink.
    QVERIFY(4.0 * h <= 0.8 * (5 * h));
    DrawCode::TestTrace trace = paint(text);
    QCOMPARE(trace.lines.n, 4);
    QCOMPARE(trace.sizes, QList<double> { 20 });
    QCOMPARE(trace.drawn.size(), 4u);

    // One pixel less tips it over. With h = 24 the height drops from 120 to 119 and the limit from
    // 96 to 95.2, below the block of 96, so a second pass at 19 follows.
    makeOverlay(width, 5 * h - 1, 1);
    trace = paint(text);
    QVERIFY(trace.sizes.size() >= 2);
    QCOMPARE(trace.sizes.at(1), 19.0);
}

void TestDrawCode::longTextShrinksOneStepAPassAndIsCut()
{
    makeOverlay(800, 600, 2);
    const DrawCode::TestTrace trace = paint(kLong);
    // Steps are one unit times Scale, from 20 × 2 down to 10 × 2: eleven passes. The text still
    // does not fit at the last size, so lines are cut rather than the type made smaller.
    QCOMPARE(trace.sizes, (QList<double> { 40, 38, 36, 34, 32, 30, 28, 26, 24, 22, 20 }));
    const int32_t h = trace.lines.h.at(1);
    // Number of whole lines within the limit of 0.8 × 600 = 480. With h = 24 that is 20 lines;
    // with h = 25 it is 19, as the part line is dropped.
    const int32_t n = fw::whole(fw::whole(0.8 * 600) / static_cast<double>(h));
    QVERIFY(trace.lines.n > n);
    QCOMPARE(trace.drawn.size(), static_cast<size_t>(n));
    QCOMPARE(trace.drawn.front().start, 0);
    QCOMPARE(trace.drawn.back().end, trace.lines.end.at(n));
    // The first glyph box is centred on the top edge of the block. With h = 24 and n = 20 that
    // edge is at (600 + 480) / 2 = 540, so the box runs from 528 to 552 and the baseline is 528 +
    // d.
    QCOMPARE(trace.drawn.front().baseline, (600 + h * n) / 2.0 + trace.d - h / 2.0);
    // Breaking stopped at the first line past the limit.
    QCOMPARE(trace.lines.n, n + 1);
    const InkCheck check = checkInk(Module1::w->Context()->image(), lineBoxes(trace, 2, false));
    QCOMPARE(check.strayPixels, 0);
}

void TestDrawCode::everyPaintingStartsAgainAt20()
{
    makeOverlay(800, 600, 2);
    // The first painting goes down to the smallest size; the second must open at 40 again, which
    // fails if the shrunken size is kept between calls.
    QCOMPARE(paint(kLong).sizes.size(), 11);
    QCOMPARE(paint(QStringLiteral("Answer: a strong hand")).sizes, QList<double> { 40 });
}

void TestDrawCode::overlaySizeAtPaintingCounts()
{
    makeOverlay(640, 480, 2);
    Module1::TheText = QStringLiteral("Size of the overlay");
    DrawCode::TestTrace trace;
    // The size passed in, 50 by 40, is deliberately wrong. The trace, the centring and the film in
    // the far corner must all follow the overlay's own 640 by 480.
    DrawCode::Draw(Module1::w->Context(), 50, 40, &trace);
    QCOMPARE(trace.W, 640);
    QCOMPARE(trace.H, 480);
    const double advance = (640 - 20) - trace.lines.s.at(1);
    QVERIFY(qAbs(trace.drawn.at(0).x + advance / 2 - (640 + 20) / 2.0) <= 1);
    const QImage& image = Module1::w->Context()->image();
    QVERIFY(isFilm(image.pixel(0, 0)));
    QVERIFY(isFilm(image.pixel(639, 479)));
    QVERIFY(checkInk(image, lineBoxes(trace, 1, false)).blackPixels > 0);
    // Draw leaves the context it painted into in Module1::CT.
    QCOMPARE(Module1::CT, Module1::w->Context());
}

void TestDrawCode::filmEverywhereOutsideTheLines_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("scale");
    QTest::newRow("small_type") << 900 << 700 << 3;
    // 120 pixels: drawn from glyph images rather than by Qt.
    QTest::newRow("large_type") << 1920 << 1100 << 6;
}

void TestDrawCode::filmEverywhereOutsideTheLines()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, scale);
    makeOverlay(width, height, scale);
    const DrawCode::TestTrace trace = paint(QStringLiteral("Which suit do you lead against three no trump "
                                                           "after partner has doubled the final contract?"));
    // With fewer than two lines the loop below would compare nothing and the test would pass
    // without checking the order. Baselines fall from line to line because y counts upwards.
    QVERIFY(trace.drawn.size() >= 2);
    const QImage& image = Module1::w->Context()->image();
    const InkCheck check = checkInk(image, lineBoxes(trace, 1, false));
    QCOMPARE(check.strayPixels, 0);
    QVERIFY(check.blackPixels > 500);
    // The lines go down the screen in order.
    for (size_t i = 1; i < trace.drawn.size(); ++i)
        QCOMPARE(trace.drawn.at(i).baseline, trace.drawn.at(i - 1).baseline - trace.lines.h.at(static_cast<int>(i)));
}

void TestDrawCode::filmAloneWithoutALine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("passes");
    // Nothing to draw counts as fitting, so a single pass is enough.
    QTest::newRow("empty_text") << QString() << 600 << 1;
    // The limit is 0.8 × 20 = 16 pixels, lower than a line at any size tried with Scale 3. All
    // eleven passes run and no line is left to draw.
    QTest::newRow("line_taller_than_the_limit") << QStringLiteral("Hi") << 20 << 11;
}

void TestDrawCode::filmAloneWithoutALine()
{
    QFETCH(QString, text);
    QFETCH(int, height);
    QFETCH(int, passes);
    makeOverlay(500, height, 3);
    const DrawCode::TestTrace trace = paint(text);
    QCOMPARE(trace.sizes.size(), passes);
    QVERIFY(trace.drawn.empty());
    const InkCheck check = checkInk(Module1::w->Context()->image(), {});
    QCOMPARE(check.strayPixels, 0);
}

void TestDrawCode::badInputIsPaintedSafely_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("hundred_thousand_characters") << repeated(QStringLiteral("Lorem ipsum dolor sit amet. "), 100000);
    QTest::newRow("one_word_of_5000") << repeated(QStringLiteral("w"), 5000);
    QTest::newRow("arabic") << repeated(QStringLiteral("ما معنى المزايدة في لعبة البريدج؟ "), 300);
    QTest::newRow("hebrew_short") << QStringLiteral("מה פירוש ההכרזה?");
    QTest::newRow("cjk") << repeated(QStringLiteral("橋牌の競りとは何ですか。"), 500);
    QTest::newRow("beyond_bmp") << repeated(QStringLiteral("\U0001F0A1\U0001F600 \U0001D538"), 300);
    // QStringLiteral takes its length from the array, so the text goes on past the embedded null
    // character. The string also holds a right-to-left override and a bell.
    QTest::newRow("controls") << QStringLiteral("one\ttwo\nthree\rfour\u0000five\u202Esix\u0007seven");
    // Built from QChar values because a literal cannot name a surrogate on its own. The low half
    // comes first and the high half last, so neither can pair up.
    QTest::newRow("lone_surrogates") << (QString(QChar(0xDC00)) + QStringLiteral("ab") + QChar(0xD800));
}

void TestDrawCode::badInputIsPaintedSafely()
{
    QFETCH(QString, text);
    makeOverlay(1280, 820, 3);
    const DrawCode::TestTrace trace = paint(text);
    QVERIFY(!trace.sizes.isEmpty() && trace.sizes.size() <= 11);
    QVERIFY(!trace.drawn.empty());
    QVERIFY(static_cast<int32_t>(trace.drawn.size()) <= trace.lines.n);
    // Line breaking may end for two reasons: the text is used up, or the block has overflowed.
    // Stopping earlier would lose text silently.
    QVERIFY(trace.lines.end.at(trace.lines.n) == text.size() || FitLayout::Overflows(trace.lines, trace.H));
    // Wider margin and tall boxes, because these scripts may come from fallback fonts whose glyphs
    // reach beyond the main font's box.
    const InkCheck check = checkInk(Module1::w->Context()->image(), lineBoxes(trace, 6, true));
    QCOMPARE(check.strayPixels, 0);
    QVERIFY(check.ink.isValid());
}

// Painting breaks a pass only until its block is too tall and lays out only the start of
// the text; the picture is the one the whole layout gives.
void TestDrawCode::compareWithFullLayout(const QString& bounded, const QString& full)
{
    const DrawCode::TestTrace quick = paint(bounded);
    // A deep copy is needed: the second painting goes into the same context and would overwrite
    // the picture being compared.
    const QImage picture = Module1::w->Context()->image().copy();
    const DrawCode::TestTrace whole = paint(full, true);
    QCOMPARE(quick.sizes, whole.sizes);
    // The bounded pass may stop sooner, so the loop compares the lines it did break, including the
    // one that overflowed.
    QVERIFY(quick.lines.n <= whole.lines.n);
    for (int32_t i = 1; i <= quick.lines.n; ++i) {
        QCOMPARE(quick.lines.end.at(i), whole.lines.end.at(i));
        QCOMPARE(quick.lines.h.at(i), whole.lines.h.at(i));
        QCOMPARE(quick.lines.s.at(i), whole.lines.s.at(i));
    }
    QCOMPARE(quick.d, whole.d);
    QCOMPARE(quick.drawn.size(), whole.drawn.size());
    for (size_t i = 0; i < quick.drawn.size(); ++i) {
        QCOMPARE(quick.drawn.at(i).start, whole.drawn.at(i).start);
        QCOMPARE(quick.drawn.at(i).end, whole.drawn.at(i).end);
        QCOMPARE(quick.drawn.at(i).x, whole.drawn.at(i).x);
        QCOMPARE(quick.drawn.at(i).baseline, whole.drawn.at(i).baseline);
    }
    QVERIFY(picture == Module1::w->Context()->image());
}

// Rows are chosen so that something far on could change the lines at the start: text direction, a
// fallback font's descent, or a break inside a long run. Short and empty texts cover the case
// where there is nothing to bound.
void TestDrawCode::boundedPaintingIsTheFullOne_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("scale");
    const QString sentence = QStringLiteral("After one heart, a jump to two spades shows a strong hand. ");
    QTest::newRow("empty") << QString() << 1280 << 820 << 3;
    QTest::newRow("short") << QStringLiteral("What does two no trump mean?") << 1280 << 820 << 3;
    QTest::newRow("fits_after_shrinking") << repeated(sentence, 600) << 1280 << 820 << 3;
    QTest::newRow("long_with_blanks_cut") << repeated(sentence, 60000) << 1280 << 820 << 3;
    QTest::newRow("long_with_blanks_cut_4k") << repeated(sentence, 60000) << 3840 << 2180 << 11;
    QTest::newRow("without_blanks_cut") << repeated(QStringLiteral("w"), 12000) << 1280 << 820 << 3;
    QTest::newRow("without_blanks_fits_at_12") << repeated(QStringLiteral("abcdefghij"), 700) << 1280 << 820 << 3;
    QTest::newRow("many_short_lines") << repeated(QStringLiteral("Pass\n"), 20000) << 1280 << 820 << 3;
    QTest::newRow("line_separators") << repeated(QStringLiteral("One club.\u2028"), 5000) << 1280 << 820 << 3;
    QTest::newRow("blank_runs")
        << (QStringLiteral("a") + QString(20000, QLatin1Char(' ')) + QStringLiteral("b ")).repeated(3) << 1280 << 820
        << 3;
    QTest::newRow("hebrew_cut") << repeated(QStringLiteral("מה פירוש ההכרזה? 2 ללא שליט, "), 40000) << 1280 << 820 << 3;
    QTest::newRow("arabic_cut") << repeated(QStringLiteral("ما معنى المزايدة في لعبة البريدج؟ ٢٣ "), 40000) << 1280
                                << 820 << 3;
    QTest::newRow("latin_then_hebrew") << (repeated(sentence, 30000) + QStringLiteral(" , ! שלום")) << 1280 << 820 << 3;
    // The dashes have no direction of their own, so the first strong character is the Hebrew after
    // 30000 of them.
    QTest::newRow("neutrals_then_hebrew")
        << (QString(30000, QLatin1Char('-')) + QStringLiteral("שלום")) << 1280 << 820 << 3;
    QTest::newRow("isolates") << repeated(QStringLiteral("a \u2067שלום\u2069 b \u2066c, "), 30000) << 1280 << 820 << 3;
    // A first-strong isolate takes its direction from a strong character far on.
    QTest::newRow("first_strong_isolate") << (QStringLiteral("a \u2068") + repeated(QStringLiteral("1, 2, "), 30000)
        + QStringLiteral("שלום\u2069 b ") + repeated(sentence, 3000))
                                          << 1280 << 820 << 3;
    // With no closing mark the search for a strong character is not ended by the isolate's own
    // end, unlike in the row before.
    QTest::newRow("first_strong_isolate_left_open") << (QStringLiteral("a \u2068")
        + repeated(QStringLiteral("1, 2, "), 30000) + QStringLiteral("שלום b ") + repeated(sentence, 3000))
                                                    << 1280 << 820 << 3;
    // Inner isolates are skipped when the outer one looks for its direction. What remains there is
    // digits and commas, so neither the x nor the Hebrew word may decide it.
    QTest::newRow("first_strong_isolates_nested")
        << repeated(QStringLiteral("\u2068\u2067x\u2069 1, \u2068שלום 3\u2069, 4 \u2069 ab "), 30000) << 1280 << 820
        << 3;
    // Blanks and commas before an isolate take their direction from what follows its end.
    QTest::newRow("neutrals_before_a_long_isolate") << (QStringLiteral("a שלום , , , \u2067")
        + repeated(QStringLiteral("x y "), 30000) + QStringLiteral("\u2069 שלום ") + repeated(sentence, 3000))
                                                    << 1280 << 820 << 3;
    QTest::newRow("open_isolate") << (QStringLiteral("\u2067") + repeated(sentence, 30000)) << 1280 << 820 << 3;
    // The direction comes from a strong character far past what is laid out.
    QTest::newRow("first_strong_late") << (repeated(QStringLiteral("1, 2, "), 20000) + QStringLiteral(" שלום")) << 1280
                                       << 820 << 3;
    // Blanks and commas between two Hebrew words take the words' direction, however long.
    QTest::newRow("neutral_run_between_hebrew") << (QStringLiteral("a שלום ") + repeated(QStringLiteral(", "), 200000)
        + QStringLiteral("שלום ") + repeated(sentence, 3000))
                                                << 1280 << 820 << 3;
    QTest::newRow("cjk_cut") << repeated(QStringLiteral("橋牌の競りとは何ですか。"), 40000) << 1280 << 820 << 3;
    // A character from a font of another descent on the last line moves every baseline.
    QTest::newRow("math_letter_at_the_end")
        << (repeated(sentence, 30000) + QStringLiteral("\U0001D538")) << 1280 << 820 << 3;
    QTest::newRow("math_letter_early") << (QStringLiteral("\U0001D538 ") + repeated(sentence, 30000)) << 1280 << 820
                                       << 3;
    QTest::newRow("emoji_at_the_end") << (repeated(sentence, 30000) + QStringLiteral("\U0001F600")) << 1280 << 820 << 3;
    // Each base letter carries two marks; cutting the laid out part between them would change the
    // last glyph's shape.
    QTest::newRow("combining_marks") << repeated(QStringLiteral("e\u0301\u0323 "), 30000) << 1280 << 820 << 3;
}

void TestDrawCode::boundedPaintingIsTheFullOne()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, scale);
    makeOverlay(width, height, scale);
    compareWithFullLayout(text, text);
}

// Too long to lay out whole in a test: ten megabytes show what their first part shows.
void TestDrawCode::hugeTextsShowWhatTheirBeginningShows_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("scale");
    const QString sentence = QStringLiteral("After one heart, a jump to two spades shows a strong hand. ");
    QTest::newRow("with_blanks") << sentence << 1280 << 820 << 3;
    QTest::newRow("without_blanks") << QStringLiteral("x") << 1280 << 820 << 3;
    QTest::newRow("with_blanks_4k") << sentence << 3840 << 2180 << 11;
    QTest::newRow("without_blanks_4k") << QStringLiteral("x") << 3840 << 2180 << 11;
}

void TestDrawCode::hugeTextsShowWhatTheirBeginningShows()
{
    QFETCH(QString, piece);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, scale);
    makeOverlay(width, height, scale);
    // The reference of 8000 characters must itself overflow at the smallest size. If it fitted, it
    // would end at another size or line and the two traces would differ for a reason unrelated to
    // the bound.
    compareWithFullLayout(repeated(piece, 10 * 1024 * 1024), repeated(piece, 8000));
}

void TestDrawCode::nothingShowsBeforeTheFirstPainting()
{
    makeOverlay(300, 200, 1);
    // Showing twice checks that neither call paints anything. The expected value 0 is fully
    // transparent, so even the film would fail the comparison.
    Module1::w->Show();
    Module1::w->Show();
    const QImage& image = Module1::w->Context()->image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), 0u);
    }
}

void TestDrawCode::drawwindowPaintsTheCurrentText()
{
    makeOverlay(700, 500, 2);
    // The overlay is hidden first: drawwindow must fill the picture without being on screen.
    Module1::w->Hide();
    Module1::TheText = QStringLiteral("Question");
    Module1::w->drawwindow();
    const QImage& image = Module1::w->Context()->image();
    QVERIFY(isFilm(image.pixel(0, 0)));
    QVERIFY(isFilm(image.pixel(699, 499)));
    // No boxes are given because drawwindow returns no trace, so the stray count means nothing
    // here and black pixels alone are checked.
    QVERIFY(checkInk(image, {}).blackPixels > 0);
    QCOMPARE(Module1::CT, Module1::w->Context());

    // Everything is painted anew: the answer replaces the question.
    Module1::TheText = QString();
    Module1::w->drawwindow();
    // The reference taken earlier is read again after the second painting. With an empty text,
    // anything left of the question would show up as stray.
    QCOMPARE(checkInk(image, {}).strayPixels, 0);
}

void TestDrawCode::textBandHoldsEveryGlyph_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one_line") << QStringLiteral("One heart");
    QTest::newRow("lines") << QStringLiteral(
        "Which suit do you lead against three no trump after partner has doubled?");
    QTest::newRow("cut_at_the_smallest_size") << kLong;
    QTest::newRow("no_text") << QString();
}

// Without a compositing manager only the band of the text shows: it must hold all of the
// text, and not much more.
void TestDrawCode::textBandHoldsEveryGlyph()
{
    QFETCH(QString, text);
    makeOverlay(900, 700, 3);
    // An earlier painting ensures that the band belongs to the latest text and is not the union of
    // both, which matters most for the empty text.
    Module1::TheText = QStringLiteral("An earlier card, painted first");
    Module1::w->drawwindow();
    Module1::TheText = text;
    Module1::w->drawwindow();
    const QRect band = Module1::w->textBand();
    const InkCheck check = checkInk(Module1::w->Context()->image(), { band });
    QCOMPARE(check.strayPixels, 0);
    if (text.isEmpty()) {
        QVERIFY(band.isEmpty());
        return;
    }
    QCOMPARE(band.left(), 0);
    QCOMPARE(band.width(), 900);
    // Slack of two lines at the starting size, 20 × 3 × 2 = 120 pixels, above and below the ink.
    // It stays the same for text that was shrunk.
    const int lineAtMost = 20 * Module1::Scale * 2;
    QVERIFY2(band.top() >= check.ink.top() - lineAtMost && band.bottom() <= check.ink.bottom() + lineAtMost,
        qPrintable(QStringLiteral("band %1..%2, ink %3..%4")
                       .arg(band.top())
                       .arg(band.bottom())
                       .arg(check.ink.top())
                       .arg(check.ink.bottom())));
}

void TestDrawCode::boundsChangeRepaintsAtTheNewSize()
{
    makeOverlay(600, 400, 2);
    Module1::TheText = QStringLiteral("Resized");
    Module1::w->Show();
    QWidget* widget = nullptr;
    // The overlay's widget is found by its window type, Qt::Tool. If several match, the last in
    // the list is taken.
    for (QWidget* candidate : QApplication::topLevelWidgets())
        widget = candidate->windowType() == Qt::Tool ? candidate : widget;
    QVERIFY(widget);
    // Resizing waits until the window is exposed, so the change reaches a window that is already
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    widget->resize(500, 300);
    // The resize may be handled later in the event loop, so the size is polled. The image
    // reference is taken afterwards to read the repainted picture.
    QTRY_COMPARE(Module1::w->Context()->image().size(), QSize(500, 300));
    const QImage& image = Module1::w->Context()->image();
    QVERIFY(isFilm(image.pixel(0, 0)));
    QVERIFY(isFilm(image.pixel(499, 299)));
    // Upper half of the new 500 by 300 picture, right of the 20 pixel margin. "Resized" has no
    // descender, so its ink ends above row 150; text still placed for 600 by 400 would reach below
    // it.
    const InkCheck check = checkInk(image, { QRect(20, 0, 480, 150) });
    QVERIFY(check.blackPixels > 0);
    QCOMPARE(check.strayPixels, 0);
}

// Supplies main with a QApplication, which the overlay's widget needs. The moc output is included
// after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDrawCode)
#include "tst_drawcode.moc"

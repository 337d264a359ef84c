// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DrawCode.h"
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

const QRgb kFilm = qPremultiply(qRgba(247, 230, 84, 102));

bool isFilm(QRgb pixel)
{
    return qAbs(qRed(pixel) - qRed(kFilm)) <= 1 && qAbs(qGreen(pixel) - qGreen(kFilm)) <= 1
        && qAbs(qBlue(pixel) - qBlue(kFilm)) <= 1 && qAbs(qAlpha(pixel) - qAlpha(kFilm)) <= 1;
}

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
        const double advance = (trace.W - 20) - trace.lines.s.at(i);
        const double height = trace.lines.h.at(i);
        // Quartz: the glyph box runs from baseline − d up by h; a tall box allows any descent.
        const double bottom = tall ? line.baseline - height : line.baseline - trace.d;
        const double top = bottom + (tall ? 2 * height : height);
        boxes.append(QRectF(QPointF(line.x, trace.H - top), QPointF(line.x + advance, trace.H - bottom))
                         .toAlignedRect()
                         .adjusted(-margin, -margin, margin, margin));
    }
    return boxes;
}

struct InkCheck
{
    int strayPixels = 0;
    int blackPixels = 0;
    QRect ink;
};

InkCheck checkInk(const QImage& image, const QList<QRect>& boxes)
{
    InkCheck check;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isFilm(row[x]))
                continue;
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
    void nothingShowsBeforeTheFirstPainting();
    void drawwindowPaintsTheCurrentText();
    void boundsChangeRepaintsAtTheNewSize();

private:
    void makeOverlay(int width, int height, int scale);
    DrawCode::TestTrace paint(const QString& text);
};

void TestDrawCode::init()
{
    Module1::Initialise();
}

void TestDrawCode::cleanup()
{
    Module1::Finalise();
}

void TestDrawCode::makeOverlay(int width, int height, int scale)
{
    Module1::Scale = scale;
    Module1::w = std::make_unique<MyOverlayWindowMBS>();
    QCOMPARE(Module1::w->Create(0, 0, width, height), 0);
}

DrawCode::TestTrace TestDrawCode::paint(const QString& text)
{
    Module1::TheText = text;
    DrawCode::TestTrace trace;
    DrawCode::Draw(Module1::w->Context(), Module1::w->Width(), Module1::w->Height(), &trace);
    return trace;
}

void TestDrawCode::shortTextIsCentredJustAboveTheMiddle()
{
    makeOverlay(1280, 800, 3);
    const DrawCode::TestTrace trace = paint(QStringLiteral("What does two no trump mean?"));
    QCOMPARE(trace.sizes, QList<double> { 60 });
    QCOMPARE(trace.lines.n, 1);
    QCOMPARE(trace.drawn.size(), 1u);
    const int32_t h = trace.lines.h.at(1);
    const double advance = (1280 - 20) - trace.lines.s.at(1);
    QVERIFY(qAbs(trace.drawn.at(0).x + advance / 2 - (1280 + 20) / 2.0) <= 1);
    QCOMPARE(trace.drawn.at(0).baseline, (800 + h) / 2.0 + trace.d - h / 2.0);

    // Quartz glyph box from H / 2 up to H / 2 + h: image rows H / 2 − h to H / 2.
    const InkCheck check = checkInk(Module1::w->Context()->image(), lineBoxes(trace, 1, false));
    QCOMPARE(check.strayPixels, 0);
    QVERIFY(check.blackPixels > 100);
    QVERIFY2(
        check.ink.bottom() <= 400 && check.ink.bottom() >= 400 - 3, qPrintable(QString::number(check.ink.bottom())));
    QVERIFY(check.ink.top() >= 400 - h);
    QVERIFY(qAbs(check.ink.center().x() - 650) <= 3);
}

void TestDrawCode::blockOfExactlyTheLimitIsNotShrunk()
{
    // Four words that each fill a line of their own: the block is 4 × h(1).
    const QString text = QStringLiteral("MMMM MMMM MMMM MMMM");
    makeOverlay(400, 1000, 1);
    DrawCode::TestTrace probe = paint(QStringLiteral("MMMM"));
    const int32_t wordWidth = (400 - 20) - probe.lines.s.at(1);
    const int32_t h = probe.lines.h.at(1);

    const int32_t width = 20 + wordWidth + wordWidth / 2;
    makeOverlay(width, 5 * h, 1);
    QVERIFY(4.0 * h <= 0.8 * (5 * h));
    DrawCode::TestTrace trace = paint(text);
    QCOMPARE(trace.lines.n, 4);
    QCOMPARE(trace.sizes, QList<double> { 20 });
    QCOMPARE(trace.drawn.size(), 4u);

    makeOverlay(width, 5 * h - 1, 1);
    trace = paint(text);
    QVERIFY(trace.sizes.size() >= 2);
    QCOMPARE(trace.sizes.at(1), 19.0);
}

void TestDrawCode::longTextShrinksOneStepAPassAndIsCut()
{
    makeOverlay(800, 600, 2);
    const DrawCode::TestTrace trace = paint(kLong);
    QCOMPARE(trace.sizes, (QList<double> { 40, 38, 36, 34, 32, 30, 28, 26, 24, 22, 20 }));
    const int32_t h = trace.lines.h.at(1);
    const int32_t n = fw::whole(fw::whole(0.8 * 600) / static_cast<double>(h));
    QVERIFY(trace.lines.n > n);
    QCOMPARE(trace.drawn.size(), static_cast<size_t>(n));
    QCOMPARE(trace.drawn.front().start, 0);
    QCOMPARE(trace.drawn.back().end, trace.lines.end.at(n));
    QCOMPARE(trace.drawn.front().baseline, (600 + h * n) / 2.0 + trace.d - h / 2.0);
    QCOMPARE(trace.lines.end.at(trace.lines.n), kLong.size());
    const InkCheck check = checkInk(Module1::w->Context()->image(), lineBoxes(trace, 2, false));
    QCOMPARE(check.strayPixels, 0);
}

void TestDrawCode::everyPaintingStartsAgainAt20()
{
    makeOverlay(800, 600, 2);
    QCOMPARE(paint(kLong).sizes.size(), 11);
    QCOMPARE(paint(QStringLiteral("Answer: a strong hand")).sizes, QList<double> { 40 });
}

void TestDrawCode::overlaySizeAtPaintingCounts()
{
    makeOverlay(640, 480, 2);
    Module1::TheText = QStringLiteral("Size of the overlay");
    DrawCode::TestTrace trace;
    DrawCode::Draw(Module1::w->Context(), 50, 40, &trace);
    QCOMPARE(trace.W, 640);
    QCOMPARE(trace.H, 480);
    const double advance = (640 - 20) - trace.lines.s.at(1);
    QVERIFY(qAbs(trace.drawn.at(0).x + advance / 2 - (640 + 20) / 2.0) <= 1);
    const QImage& image = Module1::w->Context()->image();
    QVERIFY(isFilm(image.pixel(0, 0)));
    QVERIFY(isFilm(image.pixel(639, 479)));
    QVERIFY(checkInk(image, lineBoxes(trace, 1, false)).blackPixels > 0);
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
    QTest::newRow("empty_text") << QString() << 600 << 1;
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
    QTest::newRow("controls") << QStringLiteral("one\ttwo\nthree\rfour\u0000five\u202Esix\u0007seven");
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
    QCOMPARE(trace.lines.end.at(trace.lines.n), text.size());
    const InkCheck check = checkInk(Module1::w->Context()->image(), lineBoxes(trace, 6, true));
    QCOMPARE(check.strayPixels, 0);
    QVERIFY(check.ink.isValid());
}

void TestDrawCode::nothingShowsBeforeTheFirstPainting()
{
    makeOverlay(300, 200, 1);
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
    Module1::w->Hide();
    Module1::TheText = QStringLiteral("Question");
    Module1::w->drawwindow();
    const QImage& image = Module1::w->Context()->image();
    QVERIFY(isFilm(image.pixel(0, 0)));
    QVERIFY(isFilm(image.pixel(699, 499)));
    QVERIFY(checkInk(image, {}).blackPixels > 0);
    QCOMPARE(Module1::CT, Module1::w->Context());

    // Everything is painted anew: the answer replaces the question.
    Module1::TheText = QString();
    Module1::w->drawwindow();
    QCOMPARE(checkInk(image, {}).strayPixels, 0);
}

void TestDrawCode::boundsChangeRepaintsAtTheNewSize()
{
    makeOverlay(600, 400, 2);
    Module1::TheText = QStringLiteral("Resized");
    Module1::w->Show();
    QWidget* widget = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets())
        widget = candidate->windowType() == Qt::Tool ? candidate : widget;
    QVERIFY(widget);
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    widget->resize(500, 300);
    QTRY_COMPARE(Module1::w->Context()->image().size(), QSize(500, 300));
    const QImage& image = Module1::w->Context()->image();
    QVERIFY(isFilm(image.pixel(0, 0)));
    QVERIFY(isFilm(image.pixel(499, 299)));
    const InkCheck check = checkInk(image, { QRect(20, 0, 480, 150) });
    QVERIFY(check.blackPixels > 0);
    QCOMPARE(check.strayPixels, 0);
}

QTEST_MAIN(TestDrawCode)
#include "tst_drawcode.moc"

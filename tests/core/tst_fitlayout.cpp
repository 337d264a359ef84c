// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FitLayout.h"

#include <QTest>

namespace {

// Builds a table with one line per height, each line ending 10 characters after the one before, so
// three heights give ends 10, 20 and 30. The ends are predictable, so a test can tell lines apart
// by their start and end.
FitLayout::LineTable tableOf(const QList<int>& heights, const QList<int>& slacks = {})
{
    FitLayout::LineTable lines;
    int32_t end = 0;
    for (int i = 0; i < heights.size(); ++i) {
        end += 10;
        // A slack list shorter than the heights is allowed, and the missing entries count as 0.
        lines.append(end, heights.at(i), slacks.value(i, 0));
    }
    return lines;
}

QList<int> times(int count, int height)
{
    return QList<int>(count, height);
}

struct Placed
{
    int32_t start;
    int32_t end;
    double x;
    double baseline;
};

// Collects what ForEachLine hands to its callback, in call order, so the tests can check the count
// and positions afterwards.
QList<Placed> place(const FitLayout::LineTable& lines, int32_t n, double d, int32_t H)
{
    QList<Placed> placed;
    FitLayout::ForEachLine(lines, n, d, H, [&](int32_t start, int32_t end, double x, double baseline) {
        placed.append(Placed { start, end, x, baseline });
    });
    return placed;
}

} // namespace

class TestFitLayout : public QObject
{
    Q_OBJECT

private slots:
    void decide_data();
    void decide();
    void clearKeepsTheEmptyFirstRow();
    void oneLineSitsJustAboveTheMiddle();
    void linesStepDownByTheirOwnHeights();
    void slackIsHalvedTowardZero_data();
    void slackIsHalvedTowardZero();
    void onlyTheFirstNLinesArePlaced();
};

// The expected values follow a limit of 0.8 × H, held against the first line's height times the
// number of lines. Above base size 10 a table over the limit asks for another pass and keeps its
// full count; at 10 there is no further pass and the count is cut instead.
void TestFitLayout::decide_data()
{
    QTest::addColumn<QList<int>>("heights");
    QTest::addColumn<int>("baseSize");
    QTest::addColumn<int>("H");
    QTest::addColumn<bool>("nextPass");
    QTest::addColumn<int>("n");

    // With H 920 the limit is 736: 7 × 96 = 672 fits, while 8 × 96 = 768 in the next row does not.
    QTest::newRow("seven_lines_of_96_fit") << times(7, 96) << 20 << 920 << false << 7;
    QTest::newRow("eight_lines_of_96_shrink") << times(8, 96) << 20 << 920 << true << 8;
    QTest::newRow("eight_lines_of_96_shrink_at_11") << times(8, 96) << 11 << 920 << true << 8;
    QTest::newRow("exactly_the_limit_fits") << times(8, 100) << 20 << 1000 << false << 8;
    QTest::newRow("just_over_the_limit_shrinks") << times(8, 100) << 20 << 999 << true << 8;
    // 20 × 40 = 800 is over 736, and 736 / 40 = 18.4, so 18 whole lines stay.
    QTest::newRow("cut_at_10") << times(20, 40) << 10 << 920 << false << 18;
    QTest::newRow("fits_at_10") << times(18, 40) << 10 << 920 << false << 18;
    // The sum of the heights is 1810, but 10 lines × the first height of 10 is only 100, so it
    // fits. The next row turns this round: 20 × 40 = 800 is cut to 18 though the real sum is 135.
    QTest::newRow("first_height_counts_for_fit") << (QList<int> { 10 } + times(9, 200)) << 20 << 920 << false << 10;
    QTest::newRow("first_height_counts_for_cut") << (QList<int> { 40 } + times(19, 5)) << 10 << 920 << false << 18;
    // Not even one line of 800 goes into 736, so the cut leaves none.
    QTest::newRow("one_line_too_tall_at_10") << QList<int> { 800 } << 10 << 920 << false << 0;
    QTest::newRow("one_line_too_tall_at_12") << QList<int> { 800 } << 12 << 920 << true << 1;
    QTest::newRow("no_line") << QList<int> {} << 20 << 920 << false << 0;
    QTest::newRow("no_line_at_10") << QList<int> {} << 10 << 920 << false << 0;
}

void TestFitLayout::decide()
{
    QFETCH(QList<int>, heights);
    QFETCH(int, baseSize);
    QFETCH(int, H);
    QFETCH(bool, nextPass);
    QFETCH(int, n);
    const FitLayout::Fit fit = FitLayout::Decide(tableOf(heights), baseSize, H);
    QCOMPARE(fit.nextPass, nextPass);
    QCOMPARE(fit.n, n);
}

void TestFitLayout::clearKeepsTheEmptyFirstRow()
{
    FitLayout::LineTable lines = tableOf({ 30, 30 }, { 5, 6 });
    QCOMPARE(lines.n, 2);
    QCOMPARE(lines.end.size(), 3u);
    // Row 0 is a placeholder of zeros and the lines count from 1, so the second line's slack is at
    // index 2 and two lines make three rows.
    QCOMPARE(lines.s.at(2), 6);
    lines.clear();
    QCOMPARE(lines.n, 0);
    QCOMPARE(lines.end, std::vector<int32_t> { 0 });
    QCOMPARE(lines.h, std::vector<int32_t> { 0 });
    QCOMPARE(lines.s, std::vector<int32_t> { 0 });
}

void TestFitLayout::oneLineSitsJustAboveTheMiddle()
{
    // y = (600 + 40) / 2 = 320; baseline = 320 + 9 − 40 / 2; the glyph box, from baseline − d
    // up to that plus h, runs from H / 2 to H / 2 + h.
    const QList<Placed> placed = place(tableOf({ 40 }, { 101 }), 1, 9, 600);
    QCOMPARE(placed.size(), 1);
    QCOMPARE(placed.at(0).start, 0);
    QCOMPARE(placed.at(0).end, 10);
    QCOMPARE(placed.at(0).baseline, 309.0);
    QCOMPARE(placed.at(0).baseline - 9, 600 / 2.0);
    // Half of the slack 101 is 50 after truncation, and the left margin adds 20.
    QCOMPARE(placed.at(0).x, 70.0);
}

void TestFitLayout::linesStepDownByTheirOwnHeights()
{
    // The block is centred on h(1) × n = 150, not on the sum of the heights (120).
    const double d = 7;
    const QList<Placed> placed = place(tableOf({ 50, 30, 40 }, { 0, 0, 0 }), 3, d, 500);
    QCOMPARE(placed.size(), 3);
    QCOMPARE(placed.at(0).baseline, 325 + d - 25);
    // Each y lies below the last by the height of the line above: 325 − 50 = 275, then 275 − 30 =
    // 245. The baseline then takes off half of the line's own height.
    QCOMPARE(placed.at(1).baseline, 275 + d - 15);
    QCOMPARE(placed.at(2).baseline, 245 + d - 20);
    QCOMPARE(placed.at(1).start, 10);
    QCOMPARE(placed.at(2).start, 20);
    QCOMPARE(placed.at(2).end, 30);
}

void TestFitLayout::slackIsHalvedTowardZero_data()
{
    QTest::addColumn<int>("slack");
    QTest::addColumn<double>("x");
    QTest::newRow("even") << 100 << 70.0;
    QTest::newRow("odd") << 101 << 70.0;
    QTest::newRow("none") << 0 << 20.0;
    // −3 / 2 truncates to −1, giving 19; rounding down would give −2 and 18.
    QTest::newRow("negative_odd") << -3 << 19.0;
}

void TestFitLayout::slackIsHalvedTowardZero()
{
    QFETCH(int, slack);
    QFETCH(double, x);
    QCOMPARE(FitLayout::LineX(tableOf({ 20 }, { slack }), 1), x);
}

void TestFitLayout::onlyTheFirstNLinesArePlaced()
{
    const FitLayout::LineTable lines = tableOf(times(20, 40));
    const QList<Placed> placed = place(lines, 18, 8, 920);
    QCOMPARE(placed.size(), 18);
    // The block is centred on the 18 lines placed, not on the 20 in the table: (920 + 720) / 2 + 8
    // − 20 = 808.
    QCOMPARE(placed.first().baseline, (920 + 40 * 18) / 2.0 + 8 - 20);
    QCOMPARE(placed.last().end, 180);
    QVERIFY(place(lines, 0, 8, 920).isEmpty());
}

QTEST_GUILESS_MAIN(TestFitLayout)
#include "tst_fitlayout.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// The arithmetic of fitting the overlay's text: whether a pass's lines fit, how many are
// drawn at the smallest size, and where each line goes. No text engine involved.
namespace FitLayout {

inline constexpr int32_t kFirstBaseSize = 20;
inline constexpr int32_t kSmallestBaseSize = 10;
inline constexpr int32_t kMargin = 20;
inline constexpr double kFitFraction = 0.8;

//! Parallel lists from index 1; index 0 holds 0 and is never read.
struct LineTable
{
    std::vector<int32_t> end { 0 };
    std::vector<int32_t> h { 0 };
    std::vector<int32_t> s { 0 };
    int32_t n = 0;

    void append(int32_t lineEnd, int32_t height, int32_t slack);
    //! Back to the single empty index 0.
    void clear();
};

struct Fit
{
    //! Lay the text out again one base size smaller.
    bool nextPass = false;
    //! Lines to draw from the top when not.
    int32_t n = 0;
};

//! Whether the block of the lines so far, h(1) × n, is taller than 0.8 × H: then no
//! further line changes the decision, nor which lines are drawn.
bool Overflows(const LineTable& lines, int32_t H);

//! The block is h(1) × n high; it fits when that is at most 0.8 × H. At the smallest base
//! size what does not fit is cut to whole(whole(0.8 × H) / h(1)) lines. A table without
//! lines has no first line to measure the block by: nothing to draw.
Fit Decide(const LineTable& lines, int32_t baseSize, int32_t H);

//! Calls draw(start, end, x, baseline) for lines 1 to n, top first: the block of h(1) × n is
//! centred at H / 2 (so it sits half a line above the middle), each line centred in the
//! span from x = 20 to the right edge; d is the descent of the last line measured.
template <class Draw> void ForEachLine(const LineTable& lines, int32_t n, double d, int32_t H, Draw&& draw);

double LineX(const LineTable& lines, int32_t i);

} // namespace FitLayout

template <class Draw> void FitLayout::ForEachLine(const LineTable& lines, int32_t n, double d, int32_t H, Draw&& draw)
{
    if (n <= 0)
        return;
    double y = static_cast<double>(H + lines.h[1] * n) / 2;
    int32_t previousEnd = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const double baseline = y + d - static_cast<double>(lines.h[i]) / 2;
        draw(previousEnd, lines.end[i], LineX(lines, i), baseline);
        y -= lines.h[i];
        previousEnd = lines.end[i];
    }
}

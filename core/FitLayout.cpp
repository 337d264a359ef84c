// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FitLayout.h"

#include "framework/Text.h"

namespace FitLayout {

// Keeps the table of laid-out lines and decides from it whether a pass fits, needs a smaller size
// or must be cut.
void LineTable::append(int32_t lineEnd, int32_t height, int32_t slack)
{
    end.push_back(lineEnd);
    h.push_back(height);
    s.push_back(slack);
    ++n;
}

void LineTable::clear()
{
    end.resize(1);
    h.resize(1);
    s.resize(1);
    n = 0;
}

bool Overflows(const LineTable& lines, int32_t H)
{
    return lines.n > 0 && static_cast<double>(static_cast<int64_t>(lines.h[1]) * lines.n) > kFitFraction * H;
}

Fit Decide(const LineTable& lines, int32_t baseSize, int32_t H)
{
    if (lines.n <= 0)
        return Fit { false, 0 };
    // 64 bits: a 100,000-line text of tall lines must not wrap around into "fits".
    const int64_t F = static_cast<int64_t>(lines.h[1]) * lines.n;
    const double limit = kFitFraction * H;
    if (static_cast<double>(F) <= limit)
        return Fit { false, lines.n };
    // From base size 11 another pass at 10 still follows; from 10 the block is cut instead.
    if (baseSize - 1 >= kSmallestBaseSize)
        return Fit { true, lines.n };
    const int32_t L = fw::whole(limit);
    // With H 600 the limit is 480: 30 lines of height 25 make 750, so 480 / 25 leaves 19 lines.
    if (L < F)
        return Fit { false, fw::whole(static_cast<double>(L) / lines.h[1]) };
    return Fit { false, lines.n };
}

double LineX(const LineTable& lines, int32_t i)
{
    return kMargin + fw::whole(static_cast<double>(lines.s[i]) / 2);
}

} // namespace FitLayout

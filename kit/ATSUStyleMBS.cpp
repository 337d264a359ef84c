// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/ATSUStyleMBS.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace kit {

namespace {
// Qt ignores a pixel size below 1; far beyond a screen's height a glyph is only cost.
constexpr double kLargestSize = 16384;
} // namespace

void ATSUStyleMBS::Create()
{
    *this = ATSUStyleMBS();
}

QFont ATSUStyleMBS::font(bool fontMerging) const
{
    QFont font;
    const double size = std::isfinite(m_size) ? std::clamp(m_size, 1.0, kLargestSize) : 12.0;
    font.setPixelSize(qRound(size));
    font.setBold(m_bold);
    if (!fontMerging)
        font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace kit

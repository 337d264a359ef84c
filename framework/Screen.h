// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace fw {

struct ScreenInfo
{
    int32_t AvailableWidth = 0;
    int32_t AvailableHeight = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

//! Screen number index (0 is the primary screen); all zero when there is none.
ScreenInfo Screen(int index);

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/FitLayout.h"

#include <QList>
#include <cstdint>
#include <memory>
#include <vector>

namespace kit {
class CGContextMBS;
}

namespace DrawCode {

//! What one painting decided, for tests to read back; Draw fills it only when given one.
struct TestTrace
{
    struct Line
    {
        int32_t start = 0;
        int32_t end = 0;
        double x = 0;
        double baseline = 0;
    };

    //! In: lay the whole text out in every pass, as before painting was bounded.
    bool fullLayout = false;

    int32_t W = 0;
    int32_t H = 0;
    //! The font size of each pass, in order.
    QList<double> sizes;
    //! The line table of the last pass.
    FitLayout::LineTable lines;
    //! The descent every baseline uses.
    double d = 0;
    //! The lines drawn, top first.
    std::vector<Line> drawn;
};

//! Paints the translucent film and Module1::TheText, as large as fits, on the overlay
//! Module1::w; width and height give way to the overlay's own size.
void Draw(const std::shared_ptr<kit::CGContextMBS>& context, int32_t width, int32_t height, TestTrace* trace = nullptr);

} // namespace DrawCode

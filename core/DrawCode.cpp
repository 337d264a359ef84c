// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DrawCode.h"

#include "core/Module1.h"
#include "core/MyOverlayWindowMBS.h"
#include "framework/Text.h"
#include "kit/ATSUStyleMBS.h"
#include "kit/ATSUTextLayoutMBS.h"
#include "kit/CGContextMBS.h"
#include "kit/UnicodeStringMBS.h"

#include <QColor>

namespace DrawCode {

void Draw(const std::shared_ptr<kit::CGContextMBS>& context, int32_t width, int32_t height, TestTrace* trace)
{
    // The size and the film's surface come from the overlay: without one there is nothing to paint.
    if (!Module1::w || !context)
        return;
    width = Module1::w->Width();
    height = Module1::w->Height();

    const kit::CGRectMBS rect = kit::CGMakeRectMBS(0, 0, width, height);
    Module1::CT = Module1::w->Context();
    Module1::CT->ClearRect(rect);
    Module1::CT->SetRGBFillColor(247.0 / 255.0, 230.0 / 255.0, 84.0 / 255.0, 0.4);
    Module1::CT->FillRect(rect);
    Module1::CT->Flush();

    QString text = kit::ConvertEncoding(Module1::TheText, kit::Encodings::UTF16);
    text = kit::UnicodeStringMBS(text);
    text = kit::ConvertEncoding(text, kit::Encodings::UTF16);
    // A QString's characters are its UTF-16 units, so characters beyond the BMP are laid
    // out in full.
    const int32_t length = static_cast<int32_t>(text.size());

    auto style = std::make_shared<kit::ATSUStyleMBS>();
    style->Create();
    style->setBold(false);
    style->setTextColor(QColor(0, 0, 0));
    kit::ATSUTextLayoutMBS layout;
    layout.Create();
    const bool bounded = !(trace && trace->fullLayout);
    layout.setBounded(bounded);

    const double breakWidth = width - FitLayout::kMargin;
    FitLayout::LineTable lines;
    double d = 0;
    int32_t n = 0;
    int32_t baseSize = FitLayout::kFirstBaseSize;
    int32_t lineStart = 0;
    for (;;) {
        layout.SetTextPointerLocation(text, -1, -1, length);
        layout.SetRunStyle(style, -1, length);
        layout.SetCGContext(context->Handle());
        layout.setTransientFontMatching(true);
        style->setSize(static_cast<double>(baseSize * Module1::Scale));
        if (trace)
            trace->sizes.append(style->Size());

        lineStart = 0;
        while (lineStart < length) {
            const int32_t end = layout.BreakLine(lineStart, breakWidth, true);
            if (end == lineStart)
                break;
            double before = 0;
            double after = 0;
            double ascent = 0;
            double descent = 0;
            layout.MeasureText(lineStart, end - lineStart, before, after, ascent, descent);
            d = descent;
            lines.append(end, fw::whole(ascent + descent), fw::whole(breakWidth - after));
            lineStart = end;
            // Once the block is taller than the limit no later line can change what is
            // drawn, which is at most the lines that fit.
            if (bounded && FitLayout::Overflows(lines, height))
                break;
        }

        const FitLayout::Fit fit = FitLayout::Decide(lines, baseSize, height);
        if (fit.nextPass) {
            --baseSize;
            lines.clear();
            continue;
        }
        n = fit.n;
        // The baselines take the descent of the text's last line, which breaking stopped
        // short of.
        if (lineStart < length && lines.n > 0)
            d = layout.TrailingLineDescent(lines.end[static_cast<size_t>(lines.n - 1)], breakWidth);
        break;
    }

    layout.SetCGContext(context->Handle());
    int32_t line = 0;
    FitLayout::ForEachLine(lines, n, d, height, [&](int32_t start, int32_t end, double x, double baseline) {
        layout.DrawText(start, end - start, x, baseline);
        // Where the line lies, for an overlay that shows only the band of its text.
        ++line;
        Module1::w->AddTextExtent(baseline - d, baseline - d + lines.h[line]);
        if (trace)
            trace->drawn.push_back(TestTrace::Line { start, end, x, baseline });
    });

    if (trace) {
        trace->W = width;
        trace->H = height;
        trace->lines = lines;
        trace->d = d;
    }
}

} // namespace DrawCode

// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/PrintHelp.h"

#include "framework/Date.h"
#include "framework/Dialogs.h"
#include "framework/Graphics.h"
#include "framework/StyledTextPrinter.h"
#include "framework/Text.h"
#include "framework/TextArea.h"

namespace {

// The page the routine assumes, in points, whatever the paper.
constexpr int kPageWidth = 540;
constexpr int kPageHeight = 720;
constexpr int kMargin = 48;
constexpr int kBlockLeft = 36;
constexpr int kBlockTop = 36;
constexpr int kFooterBaseline = 720;
constexpr int kFooterPageX = 40;
constexpr int kFooterStampX = 100;
// Room below the footer's baseline for its descenders ("page"), in points.
constexpr int kFooterDescent = 3;

// Leaves the graphics in plain Arial, so a caller that goes on printing body text must set its
// font and weight again.
void drawFooter(fw::Graphics& g, int32_t page, const QString& stamp)
{
    g.setTextFont(QStringLiteral("Arial"));
    g.setBold(false);
    g.DrawString(QStringLiteral("page ") + fw::Str(page), kFooterPageX, kFooterBaseline);
    g.DrawString(stamp, kFooterStampX, kFooterBaseline);
}

} // namespace

PrintResult printHelp(const std::function<fw::TextArea*()>& helpText)
{
    const fw::Date now;
    const QString stamp = now.ShortTime() + QStringLiteral(", ") + now.ShortDate();
    int32_t page = 1;
    fw::GraphicsPtr g = fw::OpenPrinterDialog(QStringLiteral("Torvane Help"));
    if (!g)
        return PrintResult::Cancelled;
    // Paper smaller than the assumed page (landscape, A5) takes the whole page scaled down,
    // so that no line and no footer falls off the sheet.
    g->fitPage(kPageWidth, kFooterBaseline + kFooterDescent);
    g->setTextFont(QStringLiteral("Courier"));
    g->setTextSize(10);
    g->setForeColor(QColor(0, 0, 0));
    g->setBold(true);
    fw::StyledTextPrinterPtr printer = helpText()->styledTextPrinter(g, kPageWidth - kMargin);
    while (!printer->Eof()) {
        printer->DrawBlock(kBlockLeft, kBlockTop, kPageHeight - kMargin);
        if (!printer->Eof()) {
            drawFooter(*g, page, stamp);
            g->setTextFont(QStringLiteral("Courier"));
            g->setBold(true);
            page += 1;
            g->NextPage();
        }
    }
    drawFooter(*g, page, stamp);
    if (!g->finishJob()) {
        const QString reason = g->failure();
        fw::MsgBox(QStringLiteral("The help could not be printed.")
            + (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason));
        return PrintResult::Refused;
    }
    return PrintResult::Printed;
}

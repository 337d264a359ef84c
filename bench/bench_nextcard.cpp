// SPDX-License-Identifier: GPL-3.0-or-later
// The interval timer firing to the next question painted on the overlay, in See mode:
// the whole next-card step, with the real overlay and text layout, median of 50.
#include "core/Window1.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/RadioButton.h"
#include "tests/support/Harness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    support::Harness h;
    h.config.writeData(QStringLiteral("testindex.txt"), "Bridge Bids\n");
    h.config.writeData(QStringLiteral("torvane.txt"),
        "#Window1Position 100,100\n#MyMode See\n#SpeakingRate 162\n#ThisInterval 6000\n"
        "#MyLaser False\n#MyShuffle True\n");
    h.start();
    Window1()->Tests()->setListIndex(0);
    Window1()->MyStart()->Push();
    std::vector<double> ms;
    for (int i = 0; i < 50; ++i) {
        Window1()->IntervalTimer()->setMode(1);
        QElapsedTimer t;
        t.start();
        h.clock.advance(6000);
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("next_card_painted_ms %.2f ms\n", ms[ms.size() / 2]);
    return 0;
}

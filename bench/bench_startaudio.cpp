// SPDX-License-Identifier: GPL-3.0-or-later
// Start pushed in See/Hear mode to the first frame of the spoken question handed to the
// audio sink, with the real overlay and the real speech engine, median of 10.
#include "core/Window1.h"
#include "framework/EspeakEngine.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/Runtime.h"
#include "tests/support/Harness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int measure(int argc, char** argv)
{
    QApplication app(argc, argv);
    support::Harness h;
    h.speech.reset(); // the real engine from here on
    auto* engine = dynamic_cast<fw::EspeakEngine*>(fw::speechEngine());
    if (!engine || !engine->Available()) {
        std::fprintf(stderr, "no sound server\n");
        return 1;
    }
    h.config.writeData(QStringLiteral("testindex.txt"), "Bridge Bids\n");
    h.config.writeData(QStringLiteral("torvane.txt"),
        "#Window1Position 100,100\n#MyMode SeeHear\n#SpeakingRate 162\n#ThisInterval 6000\n"
        "#MyLaser False\n#MyShuffle True\n");
    h.start();
    Window1()->Tests()->setListIndex(0);
    std::vector<double> ms;
    for (int i = 0; i < 10; ++i) {
        const qint64 before = engine->framesDelivered();
        QElapsedTimer t;
        t.start();
        Window1()->MyStart()->Push();
        while (engine->framesDelivered() == before && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        Window1()->MyStop()->Push();
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("start_to_first_audio_frame_ms %.1f ms\n", ms[ms.size() / 2]);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Ends as the program does: Qt 6.4's sound engine can abort when torn down as a global.
    fw::EndProcess(measure(argc, argv));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// From Speak of a 20-word sentence (interrupting) to the first audio frame that the sink
// takes: synthesis, opening the output stream and the sink's first pull. The median of
// 10. Needs a sound server (scripts/desktop-session.sh starts one).
#include "framework/EspeakEngine.h"
#include "framework/Runtime.h"
#include "framework/Speech.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int measure(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    auto* engine = dynamic_cast<fw::EspeakEngine*>(fw::speechEngine());
    if (!engine || !engine->Available()) {
        std::fprintf(stderr, "bench_speak: no speech output (espeak-ng or the sound server is missing)\n");
        return 1;
    }

    const QString sentence = QStringLiteral(
        "Seven tired zebras quietly watch the quick brown fox jump over the lazy dog from the shade of a tree.");
    std::vector<double> times;
    for (int run = 0; run < 10; ++run) {
        const qint64 before = engine->framesDelivered();
        QElapsedTimer timer;
        timer.start();
        fw::Speak(sentence, true);
        while (engine->framesDelivered() == before && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (engine->framesDelivered() == before) {
            std::fprintf(stderr, "bench_speak: the sink took nothing within 5 s\n");
            return 1;
        }
        fw::Speak(QStringLiteral(" "), true);
        // Cards come seconds apart: let the output settle between runs.
        QThread::msleep(100);
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    std::printf("speak_to_first_frame_ms %.1f ms\n", (times[4] + times[5]) / 2);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Ends as the program does: Qt 6.4's sound engine can abort when torn down as a global.
    fw::EndProcess(measure(argc, argv));
}

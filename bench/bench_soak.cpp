// SPDX-License-Identifier: GPL-3.0-or-later
// A long practice: 300 cards at the shortest interval in See/Hear mode with Laser on, on the
// null sink of the private desktop, with the real overlay, speech and sound. Each card is
// put away with the down arrow once its laser has played out and its question has been
// heard for a while. Figures: the cards whose laser played every frame, the cards heard
// (sound on the sink for at least the laser's length from the card on), the cards whose
// question was heard, the time from the card's timer to the question playing (median and
// worst), and the resident memory at the start and at the end.
#include "core/Window1.h"
#include "core/_x_Laser.h"
#include "framework/EspeakEngine.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/Runtime.h"
#include "framework/Sound.h"
#include "framework/SoundPlayer.h"
#include "framework/TextField.h"
#include "tests/support/Harness.h"
#include "tests/support/SinkRecorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kCards = 300;
constexpr int kInterval = 200; // the interval slider's shortest
// How long the question is heard before the card is put away.
constexpr int kHeardMs = 300;

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Runs the event loop for a while, as the program's own loop would.
void run(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

template <class Pred> bool runUntil(Pred pred, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

} // namespace

namespace {

int measure(int argc, char** argv)
{
    QApplication app(argc, argv);
    support::Harness::Options options;
    options.realAudio = true;
    support::Harness h(options);
    auto* engine = dynamic_cast<fw::EspeakEngine*>(fw::speechEngine());
    if (!engine || !engine->Available()) {
        std::fprintf(stderr, "no sound server\n");
        return 1;
    }
    h.config.writeData(QStringLiteral("testindex.txt"), "Bridge Bids\n");
    h.config.writeData(QStringLiteral("torvane.txt"),
        "#Window1Position 100,100\n#MyMode SeeHear\n#SpeakingRate 200\n#ThisInterval " + QByteArray::number(kInterval)
            + "\n#MyLaser True\n#MyShuffle True\n");
    h.start();
    const fw::SoundPtr laser = _x_Laser::Laser();
    if (!laser) {
        std::fprintf(stderr, "no Laser.wav\n");
        return 1;
    }
    fw::SoundPlayer* player = laser->player();
    const qint64 laserFrames = laser->decoded().frames();
    support::SinkRecorder recorder;
    if (!recorder.start(laser->decoded().sampleRate)) {
        std::fprintf(stderr, "cannot record the null sink\n");
        return 1;
    }
    Window1()->Tests()->setListIndex(0);
    QWidget* keys = Window1()->TestSelected()->widget();
    const long rssStart = residentKb();

    int fullLasers = 0;
    int heard = 0;
    int spoken = 0;
    std::vector<double> speechStarts;
    for (int card = 0; card < kCards; ++card) {
        recorder.mark();
        const qint64 laserBefore = player->framesDelivered();
        QElapsedTimer sinceCard;
        sinceCard.start();
        if (card == 0) {
            Window1()->MyStart()->Push();
        } else {
            run(kInterval);
            sinceCard.start();
            h.clock.advance(kInterval);
        }
        // The question playing, as the sound server reports it.
        const bool started = runUntil([&] { return engine->playedFrames() > 0; }, 5000);
        if (started)
            speechStarts.push_back(static_cast<double>(sinceCard.nsecsElapsed()) / 1e6);
        const qint64 speechAt = engine->playedFrames();
        runUntil([&] { return !player->isPlaying(); }, 5000);
        runUntil(
            [&] {
                return !engine->isSpeaking()
                    || engine->playedFrames() - speechAt > engine->sampleRate() * kHeardMs / 1000;
            },
            10000);
        spoken += started && engine->playedFrames() > 0 ? 1 : 0;
        fullLasers += player->framesDelivered() - laserBefore == laserFrames ? 1 : 0;
        const support::Loudness sound = recorder.heardUntil(recorder.recordedFrames() + recorder.frames(60));
        // The monitor may miss a new stream's first few milliseconds (the sink rewinds to mix it in).
        heard += sound.span() >= laserFrames - recorder.frames(30) ? 1 : 0;
        QTest::keyPress(keys, Qt::Key_Down);
        QTest::keyRelease(keys, Qt::Key_Down);
    }
    const long rssEnd = residentKb();
    std::sort(speechStarts.begin(), speechStarts.end());
    std::printf("soak_cards %d cards\n", kCards);
    std::printf("soak_laser_full_plays %d plays\n", fullLasers);
    std::printf("soak_cards_heard %d cards\n", heard);
    std::printf("soak_questions_heard %d questions\n", spoken);
    if (!speechStarts.empty()) {
        std::printf("soak_speech_start_median_ms %.1f ms\n", speechStarts[speechStarts.size() / 2]);
        std::printf("soak_speech_start_worst_ms %.1f ms\n", speechStarts.back());
    }
    std::printf("soak_rss_start_kb %ld kB\n", rssStart);
    std::printf("soak_rss_end_kb %ld kB\n", rssEnd);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Ends as the program does: Qt 6.4's sound engine can abort when torn down as a global.
    fw::EndProcess(measure(argc, argv));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Sounds on a PulseAudio server with a null sink "nullsink", recorded from its monitor:
// the laser alone, again and again, and the laser beside the spoken question of a card.
#include "core/Module1.h"
#include "core/MyOverlayWindowMBS.h"
#include "core/Window1.h"
#include "core/_x_Laser.h"
#include "framework/EspeakEngine.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/Sound.h"
#include "framework/SoundPlayer.h"
#include "framework/TextField.h"
#include "tests/support/Harness.h"
#include "tests/support/SinkRecorder.h"
#include "tests/support/SoundSuiteMain.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTest>
#include <QWidget>
#include <algorithm>

namespace {

bool audioSession()
{
    return qEnvironmentVariable("TORVANE_SESSION_AUDIO") != QLatin1String("no");
}

fw::SoundPtr laserFromTheSources()
{
    return fw::Sound::Open(std::make_shared<fw::FolderItem>(
        qEnvironmentVariable("TORVANE_SOURCE_DIR") + QStringLiteral("/resources/Laser.wav")));
}

//! The laser of the sources, played on the null sink and recorded at its own rate.
struct LaserOnTheSink
{
    fw::SoundPtr laser = laserFromTheSources();
    fw::SoundPlayer* player = laser ? laser->player() : nullptr;
    qint64 length = laser ? laser->decoded().frames() : 0;
    support::SinkRecorder recorder;

    bool start() { return laser && recorder.start(laser->decoded().sampleRate); }
};

void press(Qt::Key key)
{
    QWidget* target = Window1()->TestSelected()->widget();
    QTest::keyPress(target, key);
    QTest::keyRelease(target, key);
}

} // namespace

class TestSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fiftyPlaysInARowEachSoundInFull();
    void playAgainStartsFromTheBeginning();
    void cardsGetTheirLaserAndTheirWholeQuestion();
    void withoutAnOutputNothingPlays();
};

void TestSound::initTestCase()
{
    if (audioSession())
        QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(), "needs a PulseAudio server with a null sink");
}

// A player that wears out cuts its plays short, or gives a click instead of the sound.
void TestSound::fiftyPlaysInARowEachSoundInFull()
{
    if (!audioSession())
        QSKIP("needs a sound server");
    LaserOnTheSink sink;
    QVERIFY2(sink.start(), "needs Laser.wav in the sources and pacat (pulseaudio-utils) to record");
    auto& [laser, player, length, recorder] = sink;
    // The file's own loud part: all but its first and last few frames.
    const support::Loudness inFile = support::loudness(laser->decoded().pcm);

    for (int play = 1; play <= 50; ++play) {
        recorder.mark();
        const qint64 before = player->framesDelivered();
        laser->Play();
        QVERIFY(player->isPlaying());
        QVERIFY(QTest::qWaitFor([&sink] { return !sink.player->isPlaying(); }, 5000));
        QCOMPARE(player->framesDelivered() - before, length);
        // The stream closes only after its end was heard; a little more recording holds it.
        const support::Loudness heard = recorder.heardUntil(recorder.recordedFrames() + recorder.frames(60));
        // The monitor misses up to one sink latency of a new stream's start (the sink rewinds to
        // mix it in, and what the monitor took already is not taken again; paplay's plays lose
        // the same), never its end.
        QVERIFY2(
            heard.span() >= inFile.span() - recorder.frames(30) && heard.span() <= inFile.span() + recorder.frames(5),
            qPrintable(QStringLiteral("play %1: heard %2 ms of %3 ms")
                           .arg(play)
                           .arg(recorder.ms(heard.span()))
                           .arg(recorder.ms(inFile.span()))));
        QVERIFY2(heard.peak > inFile.peak / 2, qPrintable(QString::number(heard.peak)));
    }
    QCOMPARE(player->plays(), 50);
}

void TestSound::playAgainStartsFromTheBeginning()
{
    if (!audioSession())
        QSKIP("needs a sound server");
    LaserOnTheSink sink;
    QVERIFY2(sink.start(), "needs Laser.wav in the sources and pacat (pulseaudio-utils) to record");
    auto& [laser, player, length, recorder] = sink;

    recorder.mark();
    laser->Play();
    QTRY_VERIFY_WITH_TIMEOUT(player->playedFrames() > length / 3, 3000);
    const qint64 before = player->framesDelivered();
    const qint64 againAt = recorder.recordedFrames();
    laser->Play();
    QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying(), 5000);
    // The second play is the whole sound again, not the rest of the first.
    QCOMPARE(player->framesDelivered() - before, length);
    const support::Loudness heard = recorder.heardUntil(recorder.recordedFrames() + recorder.frames(100));
    QVERIFY2(heard.last >= againAt + length - recorder.frames(30),
        qPrintable(QStringLiteral("the sound ends %1 ms after the second play, it lasts %2 ms")
                       .arg(recorder.ms(heard.last - againAt))
                       .arg(recorder.ms(length))));
}

// The program in See/Hear mode with Laser on, at the shortest interval: each card sounds the
// laser and speaks its question at once, both in full.
void TestSound::cardsGetTheirLaserAndTheirWholeQuestion()
{
    if (!audioSession())
        QSKIP("needs a sound server");
    support::Harness::Options options;
    options.realAudio = true;
    support::Harness h(options);
    QByteArray cards;
    for (int i = 1; i <= 20; ++i)
        cards += "Card " + QByteArray::number(i) + "?\tAnswer " + QByteArray::number(i) + ".\n";
    h.config.writeData(QStringLiteral("testindex.txt"), "Bridge Bids\nShort\n");
    h.config.writeData(QStringLiteral("Short.txt"), cards);
    h.config.writeData(QStringLiteral("torvane.txt"),
        "#Window1Position 100,100\n#MyMode SeeHear\n#SpeakingRate 200\n#ThisInterval 200\n"
        "#MyLaser True\n#MyShuffle False\n");
    h.start();
    auto* engine = dynamic_cast<fw::EspeakEngine*>(fw::speechEngine());
    QVERIFY(engine && engine->Available());
    const fw::SoundPtr laser = _x_Laser::Laser();
    QVERIFY2(laser, "Laser.wav is missing from the build's Resources folder");
    fw::SoundPlayer* player = laser->player();
    support::SinkRecorder recorder;
    QVERIFY(recorder.start(engine->sampleRate()));
    Window1()->Tests()->setListIndex(1);

    for (int card = 1; card <= 20; ++card) {
        recorder.mark();
        const qint64 laserBefore = player->framesDelivered();
        const qint64 speechBefore = engine->framesDelivered();
        QElapsedTimer sinceCard;
        sinceCard.start();
        // The card is painted, its laser played and its question spoken, in that handler.
        if (card == 1)
            Window1()->MyStart()->Push();
        else
            h.clock.advance(200);
        QCOMPARE(Module1::TheText, QStringLiteral("Card %1?").arg(card));
        QVERIFY(Module1::w->isShown());
        while (engine->playedFrames() == 0 && sinceCard.elapsed() < 5000)
            QTest::qWait(1);
        const qint64 speechStart = sinceCard.elapsed();
        const bool laserAlongside = player->isPlaying();
        QVERIFY2(
            speechStart <= 100, qPrintable(QStringLiteral("card %1: speech after %2 ms").arg(card).arg(speechStart)));
        QVERIFY2(laserAlongside, qPrintable(QStringLiteral("card %1: the laser was over").arg(card)));

        QTRY_VERIFY_WITH_TIMEOUT(!engine->isSpeaking() && !player->isPlaying(), 10000);
        const qint64 laserFrames = player->framesDelivered() - laserBefore;
        const qint64 speechFrames = engine->framesDelivered() - speechBefore;
        QCOMPARE(laserFrames, laser->decoded().frames());
        QCOMPARE(speechFrames, engine->lastTextFrames());
        const support::Loudness heard = recorder.heardUntil(recorder.recordedFrames() + recorder.frames(100));
        QVERIFY2(heard.span() >= std::max(laserFrames, speechFrames) - recorder.frames(80),
            qPrintable(QStringLiteral("card %1: heard %2 ms, the question lasts %3 ms")
                           .arg(card)
                           .arg(recorder.ms(heard.span()))
                           .arg(recorder.ms(speechFrames))));
        press(Qt::Key_Down);
        QVERIFY(!Module1::w->isShown());
    }
}

void TestSound::withoutAnOutputNothingPlays()
{
    if (audioSession())
        QSKIP("runs in the session without a sound server");
    const fw::SoundPtr laser = laserFromTheSources();
    QVERIFY(laser);
    laser->Play();
    QVERIFY(!laser->player()->isPlaying());
    QCOMPARE(laser->player()->plays(), 0);
    QCOMPARE(laser->player()->framesDelivered(), 0);
}

TORVANE_SOUND_SUITE_MAIN(TestSound)
#include "tst_sound.moc"

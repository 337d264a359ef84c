// SPDX-License-Identifier: GPL-3.0-or-later
// The real speech engine against a PulseAudio server with a null sink "nullsink":
// what it plays is recorded from the sink's monitor.
#include "framework/EspeakEngine.h"
#include "framework/Speech.h"
#include "kit/SpeechMBS.h"
#include "tests/support/SinkRecorder.h"
#include "tests/support/SoundSuiteMain.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Speaks texts through the process's one speech engine and compares three measures of the same
// sound: the frames handed to the sink, the frames played so far, and what a recorder heard from
// the sink. initTestCase() fetches the engine and starts the recorder for the cases after it, and
// cleanup() silences the engine and resets its rate between them. Cases that need another
// environment start this program again as a child, in which childReport() prints one line for the
// parent to take apart.
const QString kSentence = QStringLiteral(
    "The quick brown fox jumps over the lazy dog while seven tired zebras quietly watch from the shade.");

} // namespace

class TestSpeech : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void speakingProducesAudio();
    void queuedTextFollows_data();
    void queuedTextFollows();
    void higherRateGivesShorterAudio();
    void interruptStopsAudio_data();
    void interruptStopsAudio();
    void pauseStopsAtEndOfWord_data();
    void pauseStopsAtEndOfWord();
    void speakAfterPausePlaysInFull();

    void engineInChildProcess_data();
    void engineInChildProcess();
    void voiceForLanguage_data();
    void voiceForLanguage();
    void startConnectsToTheSoundServerOnce();
    void childReport();

private:
    qint64 ms(qint64 frames) const { return frames * 1000 / m_engine->sampleRate(); }
    qint64 frames(qint64 milliseconds) const { return milliseconds * m_engine->sampleRate() / 1000; }
    //! Speaks kSentence and waits until half a second of it has been played.
    void speakSentenceAndWait();
    //! The fields of childReport, run in a child with these environment entries.
    static QStringList reportOfChild(QStringList environment);

    // Not deleted here. It stays null in the child process and in a session without sound, which
    // tells cleanup() that there is nothing to silence.
    fw::EspeakEngine* m_engine = nullptr;
    // Runs from initTestCase() to cleanupTestCase(); the cases mark it instead of starting it
    // again.
    support::SinkRecorder m_recorder;
};

void TestSpeech::initTestCase()
{
    // The child has to print its report in environments where the engine cannot work, so the
    // checks below must not run there.
    if (qEnvironmentVariableIsSet("TORVANE_SPEECH_CHILD"))
        return;
    m_engine = dynamic_cast<fw::EspeakEngine*>(fw::speechEngine());
    QVERIFY2(m_engine, "the framework's speech engine is not the espeak-ng engine");
    if (qEnvironmentVariable("TORVANE_SESSION_AUDIO") == QLatin1String("no")) {
        // Without a sound server the engine says so, and speaking is harmless.
        QVERIFY(!m_engine->Available());
        fw::Speak(kSentence, true);
        QVERIFY(!m_engine->isSpeaking());
        QCOMPARE(m_engine->framesDelivered(), 0);
        m_engine = nullptr;
        // A skip in initTestCase() skips the cases too, so none of them meets the null engine.
        QSKIP("the rest needs a sound server");
    }
    QVERIFY2(m_engine->Available(), "needs a PulseAudio server with a null sink named nullsink");
    QVERIFY2(m_recorder.start(m_engine->sampleRate()), "pacat (pulseaudio-utils) is needed to record");
    // One short text is heard before the first case, which shows that the recorder is receiving;
    // one still starting up would miss the beginning of a measured text.
    fw::Speak(QStringLiteral("Ready."), true);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder.heard().loudFrames > 0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_engine->isSpeaking(), 5000);
}

void TestSpeech::cleanupTestCase()
{
    m_recorder.stop();
}

void TestSpeech::cleanup()
{
    if (!m_engine)
        return;
    // The engine outlives the case, so speech left over from a failed one would run into the next.
    // A blank text that interrupts cuts it off at once.
    fw::Speak(QStringLiteral(" "), true);
    QVERIFY(!m_engine->isSpeaking());
    m_engine->setRate(175);
}

void TestSpeech::speakSentenceAndWait()
{
    // The sentence lasts more than three seconds at the usual rate, so after half a second there
    // is still plenty left to cut off or pause.
    fw::Speak(kSentence, true);
    QVERIFY(m_engine->isSpeaking());
    QTRY_VERIFY_WITH_TIMEOUT(m_engine->playedFrames() > frames(500), 3000);
}

void TestSpeech::speakingProducesAudio()
{
    m_recorder.mark();
    // framesDelivered() counts on from one text to the next, so a case works with the difference
    // from its own start.
    const qint64 before = m_engine->framesDelivered();

    fw::Speak(kSentence, true);
    // The length is known as soon as Speak() returns, long before the text has been played, and so
    // can set the time limit below.
    const qint64 length = m_engine->lastTextFrames();
    QVERIFY2(ms(length) > 3000, qPrintable(QString::number(ms(length))));
    QVERIFY(m_engine->isSpeaking());

    QTRY_VERIFY_WITH_TIMEOUT(!m_engine->isSpeaking(), ms(length) + 3000);
    QCOMPARE(m_engine->framesDelivered() - before, length);
    // Idle: the sink is stopped, nothing pulls.
    QCOMPARE(m_engine->sinkState(), QAudio::StoppedState);

    // Whatever was played is in once the recording is a little longer than the text.
    const support::Loudness heard = m_recorder.heardUntil(length + frames(300));
    QVERIFY2(heard.peak > 4000, qPrintable(QString::number(heard.peak)));
    // The sink was not stopped before its last word was out.
    QVERIFY2(heard.span() > length - frames(80),
        qPrintable(QStringLiteral("heard %1 ms of %2 ms").arg(ms(heard.span())).arg(ms(length))));
}

void TestSpeech::queuedTextFollows_data()
{
    QTest::addColumn<bool>("afterLastFrame");
    QTest::newRow("queued_while_playing") << false;
    // The sink has taken the whole first text and only plays out its buffer.
    QTest::newRow("queued_while_the_end_plays") << true;
}

void TestSpeech::queuedTextFollows()
{
    QFETCH(bool, afterLastFrame);
    m_recorder.mark();
    const qint64 before = m_engine->framesDelivered();

    fw::Speak(QStringLiteral("First the question."), true);
    const qint64 first = m_engine->lastTextFrames();
    if (afterLastFrame) {
        QTRY_VERIFY_WITH_TIMEOUT(m_engine->framesDelivered() - before == first, ms(first) + 3000);
        // Were the sink's buffer already played out, the second text would be a fresh start and
        // this row would not test queuing.
        QVERIFY(m_engine->isSpeaking());
    }
    // With false the text waits behind the first. Interrupting would drop what is left of the
    // first, and the sum of both lengths would not be reached.
    fw::Speak(QStringLiteral("Then the answer."), false);
    const qint64 second = m_engine->lastTextFrames();
    QVERIFY(first > 0 && second > 0);

    QTRY_VERIFY_WITH_TIMEOUT(!m_engine->isSpeaking(), ms(first + second) + 3000);
    QCOMPARE(m_engine->framesDelivered() - before, first + second);
    const support::Loudness heard = m_recorder.heardUntil(first + second + frames(300));
    QVERIFY2(heard.span() > first + second - frames(80),
        qPrintable(QStringLiteral("heard %1 ms of %2 ms").arg(ms(heard.span())).arg(ms(first + second))));
}

void TestSpeech::higherRateGivesShorterAudio()
{
    kit::SpeechMBS sp;
    const std::shared_ptr<kit::VoiceMBS> voice = sp.DefaultVoice();
    // Known before anything is spoken, as the start-up asks.
    const auto* espeak = dynamic_cast<fw::EspeakEngine*>(fw::speechEngine());
    const QString language = espeak ? espeak->voiceLanguage() : QString();
    QVERIFY(voice);
    const std::shared_ptr<kit::SpeechChannelMBS> channel = voice->NewChannel();

    channel->setRate(125);
    QCOMPARE(channel->Rate(), 125.0);
    fw::Speak(kSentence, true);
    const qint64 slow = m_engine->lastTextFrames();

    channel->setRate(200);
    QCOMPARE(channel->Rate(), 200.0);
    fw::Speak(kSentence, true);
    const qint64 fast = m_engine->lastTextFrames();

    // Words per minute: 200 against 125 is 0.625 of the length, pauses not scaling quite as much.
    QVERIFY2(fast < slow * 8 / 10, qPrintable(QStringLiteral("%1 against %2").arg(fast).arg(slow)));

    // What the channel reads back is what espeak-ng holds.
    channel->setRate(1000);
    QCOMPARE(channel->Rate(), 450.0);
}

void TestSpeech::interruptStopsAudio_data()
{
    QTest::addColumn<QString>("next");
    QTest::newRow("blank_cuts_off") << QStringLiteral(" ");
    QTest::newRow("new_text_replaces") << QStringLiteral("Stop here.");
}

void TestSpeech::interruptStopsAudio()
{
    QFETCH(QString, next);
    m_recorder.mark();
    speakSentenceAndWait();
    // All three are read just before the cut. The played count lags behind the delivered one by
    // what the sink still holds, so the sound heard is measured against the first and the frames
    // handed out against the second.
    const qint64 playedAtCut = m_engine->playedFrames();
    const qint64 deliveredAtCut = m_engine->framesDelivered();
    const qint64 recordedAtCut = m_recorder.recordedFrames();

    fw::Speak(next, true);

    if (next.trimmed().isEmpty()) {
        QVERIFY(!m_engine->isSpeaking());
        QCOMPARE(m_engine->sinkState(), QAudio::StoppedState);
        // Had the sentence gone on, the 300 ms after the cut would hold it.
        const support::Loudness heard = m_recorder.heardUntil(recordedAtCut + frames(300));
        QCOMPARE(m_engine->framesDelivered(), deliveredAtCut);
        // Silent within 100 ms of the cut.
        QVERIFY2(heard.span() < playedAtCut + frames(100),
            qPrintable(QStringLiteral("heard %1 ms, cut at %2 ms").arg(ms(heard.span())).arg(ms(playedAtCut))));
        // The lower bound catches a recording that missed the sentence, which would pass the check
        // above with no sound at all.
        QVERIFY(heard.span() > playedAtCut - frames(100));
    } else {
        const qint64 replacement = m_engine->lastTextFrames();
        QVERIFY(m_engine->isSpeaking());
        QTRY_VERIFY_WITH_TIMEOUT(!m_engine->isSpeaking(), ms(replacement) + 3000);
        // The rest of the sentence never went out; all of the new text did.
        QCOMPARE(m_engine->framesDelivered() - deliveredAtCut, replacement);
    }
}

void TestSpeech::pauseStopsAtEndOfWord_data()
{
    // Whether the sink already holds the end of the word when the pause is asked for
    // (it runs about a tenth of a second ahead of what is heard).
    QTest::addColumn<bool>("endInSink");
    // With a word end at frame 9000 and 8000 frames handed over, the engine can still stop at the
    // word end by itself.
    QTest::newRow("word_end_still_to_hand_out") << false;
    // With 9500 frames handed over, the end at 9000 is already in the sink, along with the start
    // of the next word.
    QTest::newRow("word_end_already_in_sink") << true;
}

void TestSpeech::pauseStopsAtEndOfWord()
{
    QFETCH(bool, endInSink);
    // Nothing is speaking yet. The request is accepted, but it must not hold back the sentence
    // that follows.
    QVERIFY2(m_engine->pauseEndOfWord(), "a silent channel accepts a pause");

    m_recorder.mark();
    // The word ends, the played frames and the pause frame count from the start of the text,
    // framesDelivered() does not. Subtracting runStart puts them on one scale.
    const qint64 runStart = m_engine->framesDelivered();
    speakSentenceAndWait();
    const qint64 length = m_engine->lastTextFrames();
    const QList<qint64> wordEnds = m_engine->wordEndFrames();
    qint64 played = 0;
    qint64 handed = 0;
    QDeadlineTimer deadline(4000);
    for (;;) {
        played = m_engine->playedFrames();
        handed = m_engine->framesDelivered() - runStart;
        // Finds the first word end after the played frame; the list has to be in rising order for
        // that. With ends at 4000 and 9000 and 5000 frames played, it is 9000.
        const auto next = std::upper_bound(wordEnds.cbegin(), wordEnds.cend(), played);
        // Gives up after the last word or after four seconds, so that the loop ends even if the
        // wanted state never comes.
        QVERIFY2(next != wordEnds.cend() && !deadline.hasExpired(), "no moment for the case came");
        if ((*next < handed) == endInSink)
            break;
        // Waits briefly and looks again, as both counts move on while the sentence plays.
        QTest::qWait(2);
    }

    // Asked for straight after the loop, with no wait between, so that played and handed still
    // describe the state the request meets.
    QVERIFY(m_engine->pauseEndOfWord());
    const qint64 stop = m_engine->pauseFrame();
    QVERIFY2(wordEnds.contains(stop), qPrintable(QString::number(stop)));
    QVERIFY(stop > played);
    // The end of the word being played, not a later one.
    QVERIFY(std::none_of(wordEnds.cbegin(), wordEnds.cend(), [&](qint64 end) { return end > played && end < stop; }));

    QTRY_VERIFY_WITH_TIMEOUT(!m_engine->isSpeaking(), ms(stop - played) + 1000);
    // Nothing past the word end went out after the request.
    QVERIFY(m_engine->framesDelivered() - runStart <= std::max(stop, handed));
    // If the word end was already in the sink, more than the word had been handed over, so the
    // recording has to reach the larger of the two.
    const support::Loudness heard = m_recorder.heardUntil(std::max(stop, handed) + frames(300));
    QVERIFY2(std::abs(heard.span() - stop) < frames(100),
        qPrintable(QStringLiteral("heard %1 ms, the word ends at %2 ms of %3 ms")
                       .arg(ms(heard.span()))
                       .arg(ms(stop))
                       .arg(ms(length))));
    // The pause has left the channel silent, and a further request is accepted as it was at the
    // start.
    QVERIFY(m_engine->pauseEndOfWord());
}

// The left arrow in See/Hear mode: a pause request, then the question spoken at once.
void TestSpeech::speakAfterPausePlaysInFull()
{
    speakSentenceAndWait();
    QVERIFY(m_engine->pauseEndOfWord());
    // Counted with the pause still pending. The question alone has to make up the difference, so
    // nothing more of the sentence may go out.
    const qint64 before = m_engine->framesDelivered();

    fw::Speak(QStringLiteral("The question again."), true);
    const qint64 question = m_engine->lastTextFrames();
    // -1 means that no pause is pending: the new text has dropped the request, which could
    // otherwise cut the question short.
    QCOMPARE(m_engine->pauseFrame(), -1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_engine->isSpeaking(), ms(question) + 3000);
    QCOMPARE(m_engine->framesDelivered() - before, question);
}

void TestSpeech::engineInChildProcess_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("voice");
    QTest::addColumn<bool>("pauseAccepted");

    // The voice comes from espeak-ng, which starts without a sound server, so a name is reported
    // although the engine is not available.
    QTest::newRow("no_audio_server") << QStringList { QStringLiteral("PULSE_SERVER=unix:/nonexistent"),
        QStringLiteral("LANG=en_US.UTF-8") }
                                     << false << QStringLiteral("English (America)") << true;
    // An espeak-ng-data folder without data: espeak-ng cannot start.
    QTest::newRow("no_espeak_data") << QStringList { QStringLiteral("ESPEAK_DATA_PATH=%EMPTY%") } << false << QString()
                                    << false;
    QTest::newRow("german_user") << QStringList { QStringLiteral("LANG=de_DE.UTF-8") } << true
                                 << QStringLiteral("German") << true;
    // "C" names no language. It ends at the same British voice as a language for which espeak-ng
    // has none.
    QTest::newRow("c_locale") << QStringList { QStringLiteral("LANG=C") } << true
                              << QStringLiteral("English (Great Britain)") << true;
    QTest::newRow("language_without_voice") << QStringList { QStringLiteral("LANG=xx_YY.UTF-8") } << true
                                            << QStringLiteral("English (Great Britain)") << true;
}

QStringList TestSpeech::reportOfChild(QStringList environment)
{
    QTemporaryDir empty;
    QDir(empty.path()).mkdir(QStringLiteral("espeak-ng-data"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORVANE_SPEECH_CHILD"), QStringLiteral("1"));
    for (QString entry : std::as_const(environment)) {
        entry.replace(QStringLiteral("%EMPTY%"), empty.path());
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    }

    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("childReport") });
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return { QStringLiteral("child failed: ") + QString::fromUtf8(child.readAll()) };
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    const QString line = output.section(QStringLiteral("speech-report "), 1).section(QLatin1Char('\n'), 0, 0);
    return line.isEmpty() ? QStringList { QStringLiteral("no report: ") + output } : line.split(QLatin1Char('|'));
}

// The engine is made once per process: each case runs in a child.
void TestSpeech::engineInChildProcess()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, available);
    QFETCH(QString, voice);
    QFETCH(bool, pauseAccepted);

    const QStringList fields = reportOfChild(environment);
    QVERIFY2(fields.size() == 5, qPrintable(fields.join(QLatin1Char('|'))));
    QCOMPARE(fields[0], QString::number(available));
    QCOMPARE(fields[1], voice);
    QCOMPARE(fields[2], QString::number(pauseAccepted));
    QCOMPARE(fields[3], QStringLiteral("0")); // not speaking after the cut
}

void TestSpeech::voiceForLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("voice");
    QTest::addColumn<QString>("language");

    // What espeak-ng's own search over every voice file picks for these, with espeak-ng 1.51.
    QTest::newRow("us_english") << "en_US.UTF-8"
                                << "English (America)"
                                << "en-us";
    QTest::newRow("british_english") << "en_GB.UTF-8"
                                     << "English (Great Britain)"
                                     << "en-gb";
    QTest::newRow("english_without_own_voice") << "en_AU.UTF-8"
                                               << "English (Great Britain)"
                                               << "en-gb";
    QTest::newRow("caribbean_english") << "en_AG.UTF-8"
                                       << "English (Great Britain)"
                                       << "en-gb";
    QTest::newRow("german") << "de_DE.UTF-8"
                            << "German"
                            << "de";
    QTest::newRow("swiss_french") << "fr_CH.UTF-8"
                                  << "French (Switzerland)"
                                  << "fr-ch";
    QTest::newRow("french") << "fr_FR.UTF-8"
                            << "French (France)"
                            << "fr-fr";
    QTest::newRow("brazilian_portuguese") << "pt_BR.UTF-8"
                                          << "Portuguese (Brazil)"
                                          << "pt-br";
    QTest::newRow("portuguese") << "pt_PT.UTF-8"
                                << "Portuguese (Portugal)"
                                << "pt";
    QTest::newRow("mexican_spanish_by_alias") << "es_MX.UTF-8"
                                              << "Spanish (Latin America)"
                                              << "es-419";
    QTest::newRow("spanish") << "es_ES.UTF-8"
                             << "Spanish (Spain)"
                             << "es";
    QTest::newRow("chinese_by_other_name") << "zh_CN.UTF-8"
                                           << "Chinese (Mandarin, latin as English)"
                                           << "cmn";
    QTest::newRow("norwegian_bokmal") << "nb_NO.UTF-8"
                                      << "Norwegian Bokmål"
                                      << "nb";
    QTest::newRow("modifier") << "ca_ES.UTF-8@valencia"
                              << "Catalan"
                              << "ca";
    QTest::newRow("c_locale") << "C"
                              << "English (Great Britain)"
                              << "en-gb";
    QTest::newRow("unset") << ""
                           << "English (Great Britain)"
                           << "en-gb";
    QTest::newRow("unknown_language") << "xx_YY.UTF-8"
                                      << "English (Great Britain)"
                                      << "en-gb";
}

void TestSpeech::voiceForLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, voice);
    QFETCH(QString, language);

    const QStringList fields = reportOfChild({ QStringLiteral("LANG=") + lang, QStringLiteral("LC_ALL=") });
    QVERIFY2(fields.size() == 5, qPrintable(fields.join(QLatin1Char('|'))));
    QCOMPARE(fields[1], voice);
    QCOMPARE(fields[4], language);
}

namespace {

// Changes the null sink and waits until pactl subscribe reports it: what it wrote up to then
// is in seen.
bool changeSeen(QProcess& subscribe, QByteArray& seen, int waitMs)
{
    static int changes = 0;
    const qsizetype before = seen.count("'change' on sink");
    const QString volume = QString::number(90 + (++changes % 2)) + QLatin1Char('%');
    QProcess::execute(
        QStringLiteral("pactl"), { QStringLiteral("set-sink-volume"), QStringLiteral("nullsink"), volume });
    QDeadlineTimer deadline(waitMs);
    while (!deadline.hasExpired()) {
        subscribe.waitForReadyRead(50);
        seen += subscribe.readAllStandardOutput();
        if (seen.count("'change' on sink") > before)
            return true;
    }
    return false;
}

} // namespace

// espeak-ng's start opened a probe stream of its own: what the program's start does with
// speech (the voice, the check whether sound can play, the channel's rate) makes one
// connection to the sound server. (Each stream that plays later makes one of its own.)
void TestSpeech::startConnectsToTheSoundServerOnce()
{
    if (!m_engine)
        QSKIP("needs a sound server");
    QProcess subscribe;
    subscribe.start(QStringLiteral("pactl"), { QStringLiteral("subscribe") });
    QVERIFY(subscribe.waitForStarted());
    QByteArray seen;
    // Once a change reaches it, pactl is listening.
    QTRY_VERIFY_WITH_TIMEOUT(changeSeen(subscribe, seen, 300), 10000);
    const qsizetype before = seen.count("'new' on client");

    const QStringList fields
        = reportOfChild({ QStringLiteral("LANG=en_US.UTF-8"), QStringLiteral("TORVANE_SPEECH_CHILD=start") });
    QVERIFY2(fields.size() == 5 && fields[0] == QLatin1String("1"), qPrintable(fields.join(QLatin1Char('|'))));
    // The server tells of the child's connections before the change made after it ended.
    QVERIFY(changeSeen(subscribe, seen, 10000));
    subscribe.kill();
    subscribe.waitForFinished();
    // The child's one and the last pactl's.
    QCOMPARE(seen.count("'new' on client") - before, 2);
}

void TestSpeech::childReport()
{
    if (!qEnvironmentVariableIsSet("TORVANE_SPEECH_CHILD"))
        QSKIP("runs as the child of engineInChildProcess");

    kit::SpeechMBS sp;
    const bool available = sp.Available();
    const std::shared_ptr<kit::VoiceMBS> voice = sp.DefaultVoice();
    // Known before anything is spoken, as the start-up asks.
    const auto* espeak = dynamic_cast<fw::EspeakEngine*>(fw::speechEngine());
    const QString language = espeak ? espeak->voiceLanguage() : QString();
    bool pauseAccepted = true;
    if (qEnvironmentVariable("TORVANE_SPEECH_CHILD") == QLatin1String("start")) {
        // What the program's start does with speech, and nothing more.
        if (voice)
            voice->NewChannel()->setRate(162);
    } else {
        fw::Speak(QStringLiteral("Hello there, this goes nowhere or to the null sink."), true);
        pauseAccepted = fw::speechEngine()->pauseEndOfWord();
        fw::Speak(QStringLiteral(" "), true);
    }
    std::printf("speech-report %d|%s|%d|%d|%s\n", int(available), voice ? qPrintable(voice->Name()) : "",
        int(pauseAccepted), int(fw::speechEngine()->isSpeaking()), qPrintable(language));
    std::fflush(stdout);
}

TORVANE_SOUND_SUITE_GUILESS_MAIN(TestSpeech)
#include "tst_speech.moc"

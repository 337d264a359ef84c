// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Speech.h"

#include <QAudio>
#include <QList>
#include <QObject>
#include <memory>

class QTimer;

namespace fw {

class AudioStream;
class PcmSource;

//! Speech through libespeak-ng: each text is synthesised into memory (with the positions of
//! its words), a long one piece by piece while it plays, and played by a QAudioSink that
//! pulls from that memory.
class EspeakEngine final : public SpeechEngine
{
public:
    EspeakEngine();
    ~EspeakEngine() override;
    EspeakEngine(const EspeakEngine&) = delete;
    EspeakEngine& operator=(const EspeakEngine&) = delete;

    bool Available() const override;
    bool HasVoice() const override;
    QString VoiceName() const override;
    void speak(const QString& text, bool interrupt) override;
    void setRate(double wordsPerMinute) override;
    double rate() const override;
    bool pauseEndOfWord() override;
    bool isSpeaking() const override;

    // For tests and benchmarks: what went to the audio output. Positions are frames
    // (samples of the mono output) counted from the start of the current playback.
    int sampleRate() const;
    qint64 framesDelivered() const; //!< handed to the sink since the engine was made
    qint64 lastTextFrames() const; //!< synthesised so far for the last text spoken
    qint64 playedFrames() const; //!< played so far, as the sink reports it
    QList<qint64> wordEndFrames() const; //!< where the queued words end
    qint64 pauseFrame() const; //!< where a requested pause stops playback, -1 when none
    QAudio::State sinkState() const;
    //! The language of the voice in use, as espeak-ng names it ("en-us").
    QString voiceLanguage() const;

private:
    void synthesizeNext();
    void stopPlayback();
    void sinkStateChanged();
    void armStop();
    void stopTimerFired();

    QObject m_context; // parent of the timer and the source
    PcmSource* m_source;
    QTimer* m_stopTimer;
    QTimer* m_refillTimer;
    QString m_pending; // text still to synthesise
    std::unique_ptr<AudioStream> m_stream;
    QList<qint64> m_wordEnds;
    qint64 m_pauseFrame = -1;
    qint64 m_lastTextFrames = 0;
    double m_rateWithoutEspeak = 175;
};

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Sound.h"
#include "framework/Speech.h"

#include <QList>
#include <QStringList>

namespace support {

//! Keeps what was spoken, with the interrupt flag and the rate at that moment.
class RecordingSpeech final : public fw::SpeechEngine
{
public:
    struct Utterance
    {
        QString text;
        bool interrupt;
        double rate;
    };

    explicit RecordingSpeech(bool available = true, bool hasVoice = true);
    ~RecordingSpeech() override;

    bool Available() const override { return m_available; }
    bool HasVoice() const override { return m_hasVoice; }
    QString VoiceName() const override { return QStringLiteral("recording"); }
    void speak(const QString& text, bool interrupt) override;
    void setRate(double wpm) override { m_rate = wpm; }
    double rate() const override { return m_rate; }
    bool pauseEndOfWord() override;
    bool isSpeaking() const override { return false; }

    QList<Utterance> spoken;
    int pauseRequests = 0;
    bool acceptPause = true;

private:
    bool m_available;
    bool m_hasVoice;
    double m_rate = 175;
};

//! Keeps the path of every sound played, and counts the beeps.
class RecordingSound final : public fw::SoundOutput
{
public:
    RecordingSound();
    ~RecordingSound() override;
    void play(fw::Sound& sound) override { played << sound.path(); }
    void beep() override { ++beeps; }
    QStringList played;
    int beeps = 0;
};

} // namespace support

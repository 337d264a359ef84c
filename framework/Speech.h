// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace fw {

//! The one speech engine behind Speak and the kit's speech channel, so that the
//! rate set on the channel is the rate Speak speaks at.
class SpeechEngine
{
public:
    virtual ~SpeechEngine() = default;

    //! False when the synthesizer cannot start or there is no audio output device.
    virtual bool Available() const = 0;
    //! True when the synthesizer has a voice for the user's language (else English).
    virtual bool HasVoice() const = 0;
    virtual QString VoiceName() const = 0;

    //! With interrupt, stops what is being spoken first; " " only cuts speech off.
    virtual void speak(const QString& text, bool interrupt) = 0;
    //! Words per minute.
    virtual void setRate(double wordsPerMinute) = 0;
    virtual double rate() const = 0;
    //! Asks to stop at the end of the word being spoken; true when accepted,
    //! also when nothing is being spoken.
    virtual bool pauseEndOfWord() = 0;
    virtual bool isSpeaking() const = 0;
};

//! The engine in use: the espeak-ng engine, made on first use.
SpeechEngine* speechEngine();
//! Installs an engine (nullptr restores the real one); the caller keeps ownership.
void setSpeechEngine(SpeechEngine* engine);

void Speak(const QString& text, bool interrupt = false);

} // namespace fw

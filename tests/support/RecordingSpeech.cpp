// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/RecordingSpeech.h"

namespace support {

// Replaces the framework's speech engine and sound output for as long as the recorders live,
// noting calls instead of making any sound.
RecordingSpeech::RecordingSpeech(bool available, bool hasVoice)
    : m_available(available)
    , m_hasVoice(hasVoice)
{
    fw::setSpeechEngine(this);
}

RecordingSpeech::~RecordingSpeech()
{
    fw::setSpeechEngine(nullptr);
}

void RecordingSpeech::speak(const QString& text, bool interrupt)
{
    // Copies the current rate, so a later setRate() leaves earlier entries unchanged.
    spoken.append({ text, interrupt, m_rate });
}

bool RecordingSpeech::pauseEndOfWord()
{
    ++pauseRequests;
    return acceptPause;
}

RecordingSound::RecordingSound()
{
    fw::setSoundOutput(this);
}

RecordingSound::~RecordingSound()
{
    fw::setSoundOutput(nullptr);
}

} // namespace support

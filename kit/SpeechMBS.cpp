// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/SpeechMBS.h"

#include "framework/Speech.h"

namespace kit {

// Passes speech requests on to the framework's speech engine: a voice keeps just its name and a
// channel keeps nothing, so rate and pause act on the engine and not on one channel.
double SpeechChannelMBS::Rate() const
{
    return fw::speechEngine()->rate();
}

void SpeechChannelMBS::setRate(double wordsPerMinute)
{
    fw::speechEngine()->setRate(wordsPerMinute);
}

bool SpeechChannelMBS::PauseEndOfWord()
{
    return fw::speechEngine()->pauseEndOfWord();
}

VoiceMBS::VoiceMBS(QString name)
    : m_name(std::move(name))
{
}

std::shared_ptr<SpeechChannelMBS> VoiceMBS::NewChannel()
{
    return std::make_shared<SpeechChannelMBS>();
}

std::shared_ptr<VoiceMBS> SpeechMBS::DefaultVoice()
{
    fw::SpeechEngine* engine = fw::speechEngine();
    if (!engine->HasVoice())
        return nullptr;
    // The name is read once here; a later change of the engine's voice does not reach this object.
    return std::make_shared<VoiceMBS>(engine->VoiceName());
}

bool SpeechMBS::Available()
{
    return fw::speechEngine()->Available();
}

} // namespace kit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Speech.h"

namespace fw {

namespace {

// Placeholder until the espeak-ng engine lands: no voice, no output.
class SilentEngine final : public SpeechEngine
{
public:
    bool Available() const override { return false; }
    bool HasVoice() const override { return false; }
    QString VoiceName() const override { return QString(); }
    void speak(const QString&, bool) override {}
    void setRate(double wpm) override { m_rate = wpm; }
    double rate() const override { return m_rate; }
    bool pauseEndOfWord() override { return true; }
    bool isSpeaking() const override { return false; }

private:
    double m_rate = 175;
};

SilentEngine g_silent;
SpeechEngine* g_engine = nullptr;

} // namespace

SpeechEngine* speechEngine()
{
    return g_engine ? g_engine : &g_silent;
}

void setSpeechEngine(SpeechEngine* engine)
{
    g_engine = engine;
}

void Speak(const QString& text, bool interrupt)
{
    speechEngine()->speak(text, interrupt);
}

} // namespace fw

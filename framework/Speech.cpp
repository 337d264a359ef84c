// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Speech.h"

#include "framework/EspeakEngine.h"

#include <QCoreApplication>

namespace fw {

namespace {

SpeechEngine* g_installed = nullptr;
EspeakEngine* g_espeak = nullptr;

// The audio backend must still be there when the sink goes: end with the application.
void destroyEspeak()
{
    delete g_espeak;
    g_espeak = nullptr;
}

} // namespace

SpeechEngine* speechEngine()
{
    if (g_installed)
        return g_installed;
    if (!g_espeak) {
        g_espeak = new EspeakEngine();
        qAddPostRoutine(destroyEspeak);
    }
    return g_espeak;
}

void setSpeechEngine(SpeechEngine* engine)
{
    g_installed = engine;
}

void Speak(const QString& text, bool interrupt)
{
    speechEngine()->speak(text, interrupt);
}

} // namespace fw

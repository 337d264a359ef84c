// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

namespace kit {

class SpeechChannelMBS
{
public:
    //! Words per minute; setting it sets the rate the framework's Speak speaks at.
    double Rate() const;
    void setRate(double wordsPerMinute);
    //! True when the channel accepted the request to stop at the end of the word.
    bool PauseEndOfWord();
};

class VoiceMBS
{
public:
    explicit VoiceMBS(QString name);
    QString Name() const { return m_name; }
    std::shared_ptr<SpeechChannelMBS> NewChannel();

private:
    QString m_name;
};

class SpeechMBS
{
public:
    //! nullptr when the synthesizer has no voice.
    std::shared_ptr<VoiceMBS> DefaultVoice();
    //! False when speech cannot reach the user (no synthesizer or no audio output).
    bool Available();
};

} // namespace kit

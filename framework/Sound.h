// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/FolderItem.h"
#include "framework/WaveSound.h"

#include <QString>
#include <memory>

namespace fw {

class Sound;
class SoundPlayer;

//! Where sounds are played: the default audio device, or a recorder in tests.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    virtual void play(Sound& sound) = 0;
    //! The system beep.
    virtual void beep();
};

SoundOutput* soundOutput();
//! Installs an output (nullptr restores the real one); the caller keeps ownership.
void setSoundOutput(SoundOutput* output);

//! A sound file, decoded once when it is opened.
class Sound
{
public:
    //! nullptr when the file is missing or holds no sound that can be played.
    static std::shared_ptr<Sound> Open(const FolderItemPtr& file);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    //! From the start, beside whatever else plays.
    void Play();
    QString path() const { return m_path; }
    const WaveSound& decoded() const { return m_decoded; }
    //! The real output's player, made on first play.
    SoundPlayer* player();

private:
    Sound(QString path, WaveSound decoded);
    QString m_path;
    WaveSound m_decoded;
    std::unique_ptr<SoundPlayer> m_player;
};

using SoundPtr = std::shared_ptr<Sound>;

//! Sounds the system beep.
void Beep();

} // namespace fw

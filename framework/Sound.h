// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/FolderItem.h"

#include <QString>
#include <memory>

class QSoundEffect;

namespace fw {

class Sound;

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

class Sound
{
public:
    //! nullptr when the file is missing or holds no sound the platform can play.
    static std::shared_ptr<Sound> Open(const FolderItemPtr& file);
    ~Sound();

    void Play();
    QString path() const { return m_path; }
    //! The real output's player, made on first play.
    QSoundEffect* effect();

private:
    explicit Sound(QString path);
    QString m_path;
    QSoundEffect* m_effect = nullptr;
};

using SoundPtr = std::shared_ptr<Sound>;

//! Sounds the system beep.
void Beep();

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Sound.h"

#include <QApplication>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace fw {

namespace {

class DeviceOutput final : public SoundOutput
{
public:
    void play(Sound& sound) override
    {
        if (QSoundEffect* effect = sound.effect())
            effect->play();
    }
};

DeviceOutput g_deviceOutput;
SoundOutput* g_output = &g_deviceOutput;

// QSoundEffect only plays RIFF/WAVE PCM; anything else is no sound.
bool looksLikeWave(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(44);
    return head.size() >= 44 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

} // namespace

void SoundOutput::beep()
{
    QApplication::beep();
}

SoundOutput* soundOutput()
{
    return g_output;
}

void setSoundOutput(SoundOutput* output)
{
    g_output = output ? output : &g_deviceOutput;
}

std::shared_ptr<Sound> Sound::Open(const FolderItemPtr& file)
{
    if (!file || !file->Exists() || file->Directory() || !looksLikeWave(file->NativePath()))
        return nullptr;
    return std::shared_ptr<Sound>(new Sound(file->NativePath()));
}

Sound::Sound(QString path)
    : m_path(std::move(path))
{
}

Sound::~Sound()
{
    delete m_effect;
}

QSoundEffect* Sound::effect()
{
    if (!m_effect) {
        m_effect = new QSoundEffect();
        m_effect->setSource(QUrl::fromLocalFile(m_path));
    }
    return m_effect;
}

void Sound::Play()
{
    g_output->play(*this);
}

void Beep()
{
    g_output->beep();
}

} // namespace fw

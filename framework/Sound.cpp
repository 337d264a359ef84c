// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Sound.h"

#include "framework/SoundPlayer.h"

#include <QApplication>
#include <QFile>

namespace fw {

namespace {

// Decodes a sound file into memory and plays it through a replaceable output. Sound::Play and Beep
// go to g_output; the default one calls back into Sound::player, which makes a SoundPlayer on
// first use and keeps it.
class DeviceOutput final : public SoundOutput
{
public:
    void play(Sound& sound) override { sound.player()->play(); }
};

DeviceOutput g_deviceOutput;
SoundOutput* g_output = &g_deviceOutput;

// Far more than any short sound; a bigger file is no sound to play on a card.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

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
    if (!file || !file->Exists() || file->Directory())
        return nullptr;
    QFile f(file->NativePath());
    // The size is checked before readAll, so an oversized file is never loaded; exactly 64 MiB
    // still passes.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFileBytes)
        return nullptr;
    std::optional<WaveSound> decoded = WaveSound::decode(f.readAll());
    if (!decoded)
        return nullptr;
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<Sound>(new Sound(file->NativePath(), std::move(*decoded)));
}

Sound::Sound(QString path, WaveSound decoded)
    : m_path(std::move(path))
    , m_decoded(std::move(decoded))
{
}

// Defined here because unique_ptr needs the complete SoundPlayer type to delete it.
Sound::~Sound() = default;

SoundPlayer* Sound::player()
{
    // One player per Sound: playing the same one again restarts it, while different Sounds
    // overlap.
    if (!m_player)
        m_player = std::make_unique<SoundPlayer>(m_decoded);
    return m_player.get();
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

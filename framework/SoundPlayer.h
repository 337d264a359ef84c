// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/WaveSound.h"

#include <QObject>
#include <memory>

class QTimer;

namespace fw {

class AudioStream;
class PcmSource;

//! Plays one decoded sound on the default audio output, in a stream of its own that the
//! sound server mixes with speech. The stream is open only while the sound plays.
class SoundPlayer
{
public:
    explicit SoundPlayer(WaveSound sound);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    //! From the start, cutting off a play still sounding; nothing without an output device.
    void play();
    bool isPlaying() const;

    // For tests and benchmarks.
    const WaveSound& sound() const { return m_sound; }
    //! Played of the current (or last) play, as the sink reports it.
    qint64 playedFrames() const;
    //! Handed to the sink since the player was made.
    qint64 framesDelivered() const;
    //! Plays that reached an output.
    int plays() const { return m_plays; }

private:
    void stop();
    void sinkStateChanged();

    WaveSound m_sound;
    QObject m_context; // parent of the timer and the source
    PcmSource* m_source;
    QTimer* m_stopTimer;
    std::unique_ptr<AudioStream> m_stream;
    int m_plays = 0;
};

} // namespace fw

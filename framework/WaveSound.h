// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>

namespace fw {

//! A sound decoded from a RIFF/WAVE file: interleaved frames in one of the sample formats
//! an audio output takes.
struct WaveSound
{
    enum class Sample { UInt8, Int16, Int32, Float };

    int sampleRate = 0;
    int channels = 0;
    Sample sample = Sample::Int16;
    QByteArray pcm;

    int bytesPerFrame() const;
    qint64 frames() const { return bytesPerFrame() > 0 ? pcm.size() / bytesPerFrame() : 0; }
    qint64 durationMs() const { return sampleRate > 0 ? frames() * 1000 / sampleRate : 0; }

    //! PCM of 8, 16, 24 or 32 bits or IEEE float of 32 or 64 bits (24 bits come out as 32,
    //! 64-bit floats as 32), plain or WAVE_FORMAT_EXTENSIBLE. Nothing for anything else,
    //! and for a file without a whole frame of sound.
    static std::optional<WaveSound> decode(const QByteArray& file);
};

} // namespace fw

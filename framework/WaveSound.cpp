// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/WaveSound.h"

#include <QtEndian>
#include <cstring>

namespace fw {

namespace {

constexpr quint16 kPcm = 1;
constexpr quint16 kFloat = 3;
constexpr quint16 kExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
// An output takes samples in the machine's byte order; copied as they are, the file's
// little-endian samples are right only on a little-endian machine.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "samples copied from the file would need swapping");

quint16 u16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 u32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

struct Format
{
    quint16 tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

std::optional<Format> readFormat(const char* p, quint32 size)
{
    if (size < 16)
        return std::nullopt;
    Format f;
    f.tag = u16(p);
    f.channels = u16(p + 2);
    f.sampleRate = static_cast<int>(u32(p + 4));
    f.bits = u16(p + 14);
    // The extensible form names the real format in the first two bytes of its sub-format.
    if (f.tag == kExtensible) {
        if (size < 40)
            return std::nullopt;
        f.tag = u16(p + 24);
    }
    return f;
}

// Interleaved samples of the file -> samples an output takes, frame by frame.
std::optional<WaveSound> convert(const Format& f, const char* data, qint64 bytes)
{
    WaveSound sound;
    sound.sampleRate = f.sampleRate;
    sound.channels = f.channels;
    const qint64 inSample = f.bits / 8;
    const qint64 samples = bytes / inSample / f.channels * f.channels;
    if (samples <= 0)
        return std::nullopt;
    if (f.tag == kPcm && (f.bits == 8 || f.bits == 16 || f.bits == 32)) {
        sound.sample = f.bits == 8 ? WaveSound::Sample::UInt8
            : f.bits == 16         ? WaveSound::Sample::Int16
                                   : WaveSound::Sample::Int32;
        sound.pcm = QByteArray(data, samples * inSample);
        return sound;
    }
    QByteArray out(samples * 4, Qt::Uninitialized);
    char* to = out.data();
    if (f.tag == kPcm && f.bits == 24) {
        sound.sample = WaveSound::Sample::Int32;
        for (qint64 i = 0; i < samples; ++i) {
            const auto* s = reinterpret_cast<const uchar*>(data + i * 3);
            const quint32 value = (quint32(s[0]) << 8) | (quint32(s[1]) << 16) | (quint32(s[2]) << 24);
            qToLittleEndian<quint32>(value, to + i * 4);
        }
    } else if (f.tag == kFloat && f.bits == 32) {
        sound.sample = WaveSound::Sample::Float;
        std::memcpy(to, data, size_t(samples * 4));
    } else if (f.tag == kFloat && f.bits == 64) {
        sound.sample = WaveSound::Sample::Float;
        for (qint64 i = 0; i < samples; ++i) {
            const float value = static_cast<float>(qFromLittleEndian<double>(data + i * 8));
            std::memcpy(to + i * 4, &value, 4);
        }
    } else {
        return std::nullopt;
    }
    sound.pcm = out;
    return sound;
}

} // namespace

int WaveSound::bytesPerFrame() const
{
    const int sampleBytes = sample == Sample::UInt8 ? 1 : sample == Sample::Int16 ? 2 : 4;
    return sampleBytes * channels;
}

std::optional<WaveSound> WaveSound::decode(const QByteArray& file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<Format> format;
    // Chunks follow one another, each padded to an even size; a data chunk that claims more
    // than the file holds (a cut-off file) keeps what is there.
    qint64 at = 12;
    while (at + 8 <= file.size()) {
        const char* head = file.constData() + at;
        const qint64 size = u32(head + 4);
        const qint64 body = at + 8;
        const qint64 present = std::min(size, file.size() - body);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            format = readFormat(file.constData() + body, static_cast<quint32>(present));
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!format || format->channels < 1 || format->channels > kMaxChannels || format->sampleRate <= 0
                || format->bits < 8 || format->bits % 8 != 0)
                return std::nullopt;
            return convert(*format, file.constData() + body, present);
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace fw

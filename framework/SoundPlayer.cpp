// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/SoundPlayer.h"

#include "framework/AudioStream.h"
#include "framework/PcmSource.h"

#include <QTimer>
#include <algorithm>
#include <utility>

namespace fw {

namespace {

// What the sink still holds when it has taken the last frame is only an estimate (the
// server's latency): stopping a little later keeps the sound's end.
constexpr int kTailMarginMs = 40;
// Enough to ride out a busy main thread while the card is painted.
constexpr int kBufferMs = 150;

QAudioFormat formatOf(const WaveSound& sound)
{
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channels);
    switch (sound.sample) {
    case WaveSound::Sample::UInt8:
        format.setSampleFormat(QAudioFormat::UInt8);
        break;
    case WaveSound::Sample::Int16:
        format.setSampleFormat(QAudioFormat::Int16);
        break;
    case WaveSound::Sample::Int32:
        format.setSampleFormat(QAudioFormat::Int32);
        break;
    case WaveSound::Sample::Float:
        format.setSampleFormat(QAudioFormat::Float);
        break;
    }
    return format;
}

} // namespace

SoundPlayer::SoundPlayer(WaveSound sound)
    : m_sound(std::move(sound))
    , m_source(new PcmSource(m_sound.bytesPerFrame(), &m_context))
    , m_stopTimer(new QTimer(&m_context))
    , m_stream(std::make_unique<AudioStream>(formatOf(m_sound), kBufferMs, [this] { sinkStateChanged(); }))
{
    m_stopTimer->setSingleShot(true);
    QObject::connect(m_stopTimer, &QTimer::timeout, &m_context, [this] { stop(); });
}

SoundPlayer::~SoundPlayer()
{
    stop();
    // Before the source and the timer it reads: the stream's end runs the event loop once.
    m_stream.reset();
}

void SoundPlayer::play()
{
    stop();
    m_source->append(m_sound.pcm);
    if (!m_stream->start(m_source)) {
        m_source->clear();
        return;
    }
    ++m_plays;
}

bool SoundPlayer::isPlaying() const
{
    return m_stream->isActive();
}

void SoundPlayer::stop()
{
    m_stopTimer->stop();
    m_stream->stop();
    m_source->clear();
}

void SoundPlayer::sinkStateChanged()
{
    switch (m_stream->state()) {
    case QAudio::IdleState:
        // Idle also means a late refill; only a source with nothing left is the end. The
        // stream stays open until what the sink holds has been heard.
        if (m_source->exhausted() && !m_stopTimer->isActive()) {
            const qint64 ahead = std::max<qint64>(0, m_source->handedFrames() - playedFrames());
            m_stopTimer->start(int(ahead * 1000 / m_sound.sampleRate) + kTailMarginMs);
        }
        break;
    case QAudio::StoppedState:
        if (m_stream->error() != QAudio::NoError)
            stop(); // the sound server went away
        break;
    default:
        break;
    }
}

qint64 SoundPlayer::playedFrames() const
{
    const qint64 played = m_stream->processedUSecs() * m_sound.sampleRate / 1000000;
    return std::min(played, m_sound.frames());
}

qint64 SoundPlayer::framesDelivered() const
{
    return m_source->deliveredFrames();
}

} // namespace fw

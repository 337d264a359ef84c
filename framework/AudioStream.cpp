// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/AudioStream.h"

#include <QAudioSink>
#include <QMediaDevices>
#include <QThread>
#include <utility>

namespace fw {

namespace {
constexpr qint64 kSettleMs = 50;
}

AudioStream::AudioStream(const QAudioFormat& format, int bufferMs, std::function<void()> stateChanged)
    : m_format(format)
    , m_bufferMs(bufferMs)
    , m_stateChanged(std::move(stateChanged))
{
}

AudioStream::~AudioStream()
{
    stop();
    // The sink's destructor runs the event loop once: nothing may reach a half-gone owner.
    delete std::exchange(m_sink, nullptr);
    // Qt 6.4's PulseAudio backend, torn down at exit, can abort in pa_pdispatch_run when the
    // server's answer to a stream just closed arrives meanwhile: give that answer time to land.
    if (m_stopped.isValid() && m_stopped.elapsed() < kSettleMs)
        QThread::msleep(unsigned(kSettleMs - m_stopped.elapsed()));
}

void AudioStream::setFormat(const QAudioFormat& format)
{
    if (format == m_format)
        return;
    stop();
    delete std::exchange(m_sink, nullptr);
    m_format = format;
}

bool AudioStream::start(QIODevice* source)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    if (!m_sink || m_device != device) {
        delete std::exchange(m_sink, nullptr);
        m_sink = new QAudioSink(device, m_format, &m_context);
        m_device = device;
        // The audio backend reports some changes from its own thread: they arrive queued,
        // so the handler looks at the state as it is then.
        QObject::connect(m_sink, &QAudioSink::stateChanged, &m_context, [this] { m_stateChanged(); });
    }
    // Set on every start: the sink otherwise asks for less each time it is restarted.
    m_sink->setBufferSize(m_format.bytesForDuration(qint64(m_bufferMs) * 1000));
    m_sink->start(source);
    if (m_sink->state() == QAudio::StoppedState) {
        stop(); // the output would not open
        return false;
    }
    return true;
}

void AudioStream::stop()
{
    if (m_sink && m_sink->state() != QAudio::StoppedState) {
        m_sink->stop();
        m_stopped.start();
    }
}

QAudio::State AudioStream::state() const
{
    return m_sink ? m_sink->state() : QAudio::StoppedState;
}

QAudio::Error AudioStream::error() const
{
    return m_sink ? m_sink->error() : QAudio::NoError;
}

qint64 AudioStream::processedUSecs() const
{
    return m_sink ? m_sink->processedUSecs() : 0;
}

} // namespace fw

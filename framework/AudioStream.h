// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAudio>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QAudioSink;
class QIODevice;

namespace fw {

//! One stream to the default audio output: a QAudioSink that pulls from a source, made
//! anew when the default device has changed. The sound server mixes it with the others.
class AudioStream
{
public:
    //! stateChanged runs on this thread whenever the sink's state changes.
    AudioStream(const QAudioFormat& format, int bufferMs, std::function<void()> stateChanged);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    //! The format of what the next start plays.
    void setFormat(const QAudioFormat& format);
    //! False when there is no output device or the output would not open.
    bool start(QIODevice* source);
    //! Drops what the server still holds.
    void stop();
    bool isActive() const { return state() != QAudio::StoppedState; }
    QAudio::State state() const;
    QAudio::Error error() const;
    //! Played since the last start, as the server reports it.
    qint64 processedUSecs() const;

private:
    QAudioFormat m_format;
    int m_bufferMs;
    std::function<void()> m_stateChanged;
    QObject m_context; // parent of the sink; receives its signals
    QAudioSink* m_sink = nullptr;
    QAudioDevice m_device;
    QElapsedTimer m_stopped;
};

} // namespace fw

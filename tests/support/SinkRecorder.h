// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>

namespace support {

//! What a stretch of recording holds: where the loud part begins and ends, in frames.
struct Loudness
{
    qint64 first = -1; //!< first and last loud frame
    qint64 last = -1;
    qint64 loudFrames = 0;
    int peak = 0;

    qint64 span() const { return first < 0 ? 0 : last - first + 1; }
};

//! Records what is played on the null sink "nullsink" of the private desktop, from its
//! monitor, as 16-bit mono at a chosen rate. Asking for a short latency also keeps the
//! null sink from rendering seconds ahead of its streams.
class SinkRecorder
{
public:
    //! Samples quieter than this count as silence (full scale is 32767).
    static constexpr int kSilence = 300;

    ~SinkRecorder();
    bool start(int sampleRate);
    void stop();
    int sampleRate() const { return m_rate; }

    //! Forgets what was recorded up to now: frame 0 of what follows is this moment.
    void mark();
    //! Frames recorded since the mark: the sink's clock since then.
    qint64 recordedFrames();
    //! What was recorded since the mark.
    Loudness heard();
    //! heard() once the recording reaches frame `until` since the mark, so that whatever
    //! was to sound before that moment is in; an empty Loudness when it never does.
    Loudness heardUntil(qint64 until, int timeoutMs = 10000);
    //! The samples recorded since the mark.
    const QByteArray& pcm();

    qint64 frames(qint64 ms) const { return ms * m_rate / 1000; }
    qint64 ms(qint64 frames) const { return m_rate > 0 ? frames * 1000 / m_rate : 0; }

private:
    QProcess m_process;
    QByteArray m_pcm;
    int m_rate = 0;
};

//! Loudness of a stretch of 16-bit samples, from frame `from` up to (not including) `to`.
Loudness loudness(const QByteArray& pcm, qint64 from = 0, qint64 to = -1);

} // namespace support

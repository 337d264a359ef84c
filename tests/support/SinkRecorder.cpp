// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/SinkRecorder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <algorithm>
#include <cstdlib>

namespace support {

// Runs pacat as a child process and gathers its raw output in one buffer, measured in two-byte
// frames. Queries drain the pipe before they look at the buffer. start() comes first, mark() moves
// frame 0 to the present, and loudness() scans the samples for those above the silence level.
SinkRecorder::~SinkRecorder()
{
    stop();
}

bool SinkRecorder::start(int sampleRate)
{
    m_rate = sampleRate;
    m_process.setProgram(QStringLiteral("pacat"));
    m_process.setArguments({ QStringLiteral("--record"), QStringLiteral("--device=nullsink.monitor"),
        QStringLiteral("--latency-msec=20"), QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
        QStringLiteral("--rate=%1").arg(sampleRate) });
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return false;
    // Until the null sink has caught up with the recorder, it plays new streams late.
    QDeadlineTimer deadline(10000);
    while (recordedFrames() == 0 && !deadline.hasExpired())
        QTest::qWait(10);
    return recordedFrames() > 0;
}

void SinkRecorder::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // A recorder that has not ended 3 seconds after the polite request is killed, and the last
    // wait collects it.
    if (!m_process.waitForFinished(3000))
        m_process.kill();
    m_process.waitForFinished(3000);
}

void SinkRecorder::mark()
{
    // Pending output is taken in first, so that it is discarded along with the buffer instead of
    // counting after the mark.
    QCoreApplication::processEvents();
    m_process.readAllStandardOutput();
    m_pcm.clear();
}

qint64 SinkRecorder::recordedFrames()
{
    m_pcm += m_process.readAllStandardOutput();
    // A trailing odd byte is half a sample: 5 bytes count as 2 frames, and the next read completes
    // the third.
    return m_pcm.size() / 2;
}

const QByteArray& SinkRecorder::pcm()
{
    recordedFrames();
    return m_pcm;
}

Loudness SinkRecorder::heard()
{
    return loudness(pcm());
}

Loudness SinkRecorder::heardUntil(qint64 until, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (recordedFrames() < until) {
        if (deadline.hasExpired())
            return Loudness();
        QTest::qWait(10); // the sinks of the program are fed from this thread's event loop
    }
    return heard();
}

Loudness loudness(const QByteArray& pcm, qint64 from, qint64 to)
{
    Loudness result;
    const qint64 frames = pcm.size() / 2;
    const qint64 end = to < 0 ? frames : std::min(to, frames);
    for (qint64 i = std::max<qint64>(0, from); i < end; ++i) {
        const auto low = quint8(pcm[2 * i]);
        const auto high = quint8(pcm[2 * i + 1]);
        // The low byte comes first: 0x18 then 0xFC make 0xFC18, which is -1000 and gives 1000.
        // Widening to int before abs lets -32768 become 32768.
        const int sample = std::abs(int(qint16(quint16(low | high << 8))));
        result.peak = std::max(result.peak, sample);
        if (sample > SinkRecorder::kSilence) {
            if (result.first < 0)
                result.first = i;
            result.last = i;
            ++result.loudFrames;
        }
    }
    return result;
}

} // namespace support

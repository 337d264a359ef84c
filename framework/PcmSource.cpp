// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/PcmSource.h"

#include <algorithm>
#include <cstring>

namespace fw {

// Queues PCM bytes in one buffer and hands them out in whole frames. append moves the readable end
// forward, readData moves the read position towards it, and capAt pins the end so that later
// appends add nothing to read. clear empties the buffer and lifts the cap but keeps the running
// total of delivered bytes.
PcmSource::PcmSource(qint64 frameBytes, QObject* parent)
    : QIODevice(parent)
    , m_frameBytes(std::max<qint64>(1, frameBytes))
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void PcmSource::append(const QByteArray& pcm)
{
    m_pcm += pcm;
    if (!m_capped)
        m_end = m_pcm.size();
    emit readyRead(); // wakes a sink that ran dry
}

void PcmSource::capAt(qint64 frame)
{
    // Never below what was already read: with 4-byte frames and 400 bytes read, frame 50 gives
    // 400, not 200, so the remaining count cannot go negative.
    m_end = std::clamp(frame * m_frameBytes, m_read, qint64(m_pcm.size()));
    m_capped = true;
}

void PcmSource::clear()
{
    m_pcm.clear();
    m_read = m_end = 0;
    m_capped = false;
}

qint64 PcmSource::bytesAvailable() const
{
    return m_end - m_read + QIODevice::bytesAvailable();
}

qint64 PcmSource::readData(char* data, qint64 maxSize)
{
    // Rounds down to whole frames: a request for 10 bytes with 4-byte frames yields 8.
    const qint64 n = std::min(maxSize, m_end - m_read) / m_frameBytes * m_frameBytes;
    if (n <= 0)
        return 0; // not -1: the sink takes that as an error and keeps asking
    std::memcpy(data, m_pcm.constData() + m_read, size_t(n));
    m_read += n;
    m_delivered += n;
    return n;
}

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>

namespace fw {

//! What a QAudioSink pulls PCM frames from. Unbuffered, so that every read reaches
//! readData: a cap then holds at once, and the count is what the sink really took.
class PcmSource final : public QIODevice
{
public:
    //! frameBytes: the size of one frame (all channels of one sample).
    PcmSource(qint64 frameBytes, QObject* parent);

    qint64 frames() const { return m_pcm.size() / m_frameBytes; }
    qint64 handedFrames() const { return m_read / m_frameBytes; }
    //! Every frame handed out since the source was made, across clear().
    qint64 deliveredFrames() const { return m_delivered / m_frameBytes; }
    bool exhausted() const { return m_read >= m_end; }

    void append(const QByteArray& pcm);
    //! Nothing past this frame is handed out until clear().
    void capAt(qint64 frame);
    void clear();

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const qint64 m_frameBytes;
    QByteArray m_pcm;
    qint64 m_read = 0;
    qint64 m_end = 0;
    qint64 m_delivered = 0;
    bool m_capped = false;
};

} // namespace fw

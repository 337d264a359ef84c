// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TextStreams.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace fw {

namespace {

constexpr qsizetype kChunk = 64 * 1024;
constexpr char kBom[] = "\xEF\xBB\xBF";

// Only a file's first three bytes can be a byte-order mark, and the reader drops those
// itself: a U+FEFF that begins a line is text (QString::fromUtf8 would drop it).
QString decodeLine(const char* bytes, qsizetype size)
{
    QStringDecoder decoder(
        QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(bytes, size));
}

} // namespace

TextInputStream::TextInputStream(std::unique_ptr<QFile> file)
    : m_file(std::move(file))
{
}

TextInputStream::~TextInputStream() = default;

bool TextInputStream::fill()
{
    if (!m_file || m_atEnd)
        return false;
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    const QByteArray more = m_file->read(kChunk);
    if (more.isEmpty()) {
        m_atEnd = true;
        return false;
    }
    m_buffer += more;
    if (m_first) {
        m_first = false;
        if (m_buffer.startsWith(kBom))
            m_buffer.remove(0, 3);
    }
    return true;
}

QString TextInputStream::decode(qsizetype from, qsizetype to)
{
    const QByteArrayView bytes(m_buffer.constData() + from, to - from);
    if (!m_invalid && !bytes.isValidUtf8())
        m_invalid = true;
    return decodeLine(bytes.data(), bytes.size());
}

QString TextInputStream::ReadLine()
{
    qsizetype i = m_pos;
    for (;;) {
        for (; i < m_buffer.size(); ++i) {
            const char c = m_buffer.at(i);
            if (c != '\n' && c != '\r')
                continue;
            if (c == '\r' && i + 1 == m_buffer.size()) {
                // A CR at the end of the buffer may be the first half of CR LF.
                const qsizetype offset = i - m_pos;
                fill();
                i = m_pos + offset;
            }
            const QString line = decode(m_pos, i);
            qsizetype next = i + 1;
            if (c == '\r' && next < m_buffer.size() && m_buffer.at(next) == '\n')
                ++next;
            m_pos = next;
            return line;
        }
        const qsizetype offset = i - m_pos;
        if (!fill()) {
            const QString line = decode(m_pos, m_buffer.size());
            m_pos = m_buffer.size();
            return line;
        }
        i = m_pos + offset;
    }
}

bool TextInputStream::Eof() const
{
    if (m_pos < m_buffer.size())
        return false;
    if (!m_file)
        return true;
    return m_atEnd || m_file->atEnd();
}

void TextInputStream::Close()
{
    if (m_file)
        m_file->close();
    m_file.reset();
    m_buffer.clear();
    m_pos = 0;
    m_atEnd = true;
}

TextOutputStream::TextOutputStream(std::unique_ptr<QSaveFile> file)
    : m_file(std::move(file))
{
}

TextOutputStream::~TextOutputStream()
{
    Close();
}

void TextOutputStream::write(QByteArray bytes)
{
    if (m_closed || !m_file || bytes.isEmpty())
        return;
    // A text that begins with U+FEFF gets a byte-order mark before it, which the reader
    // drops, so the character itself reads back.
    if (!m_started && bytes.startsWith(kBom))
        bytes.prepend(kBom);
    m_started = true;
    m_file->write(bytes);
}

void TextOutputStream::Write(const QString& text)
{
    write(text.toUtf8());
}

void TextOutputStream::WriteLine(const QString& line)
{
    write(line.toUtf8() + '\n');
}

bool TextOutputStream::Close()
{
    if (m_closed)
        return false;
    m_closed = true;
    if (!m_file)
        return false;
    // QSaveFile misses a write that fails while its buffer is flushed (a full disk, a size
    // limit) and would put the short file in place: check the flush before committing.
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError) {
        m_file->cancelWriting();
        m_file->commit();
        return false;
    }
    return m_file->commit();
}

} // namespace fw

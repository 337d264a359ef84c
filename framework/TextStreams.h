// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QFile;
class QSaveFile;

namespace fw {

//! Reads UTF-8 text a line at a time; CR, LF and CR LF end a line. A byte-order mark in
//! the file's first three bytes is dropped; a U+FEFF anywhere else is a character.
class TextInputStream
{
public:
    explicit TextInputStream(std::unique_ptr<QFile> file);
    ~TextInputStream();

    //! The next line without its line end; empty at the end of the file.
    QString ReadLine();
    //! The platform calls this EOF, a name the C library keeps for itself.
    bool Eof() const;
    void Close();
    //! True once a line read was not valid UTF-8 (its bad bytes read as U+FFFD).
    bool hadInvalidUtf8() const { return m_invalid; }

private:
    bool fill();
    QString decode(qsizetype from, qsizetype to);

    std::unique_ptr<QFile> m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_atEnd = false;
    bool m_first = true;
    bool m_invalid = false;
};

//! Writes UTF-8 lines ending in LF into a temporary file that replaces the target on Close.
class TextOutputStream
{
public:
    explicit TextOutputStream(std::unique_ptr<QSaveFile> file);
    //! Closes (and so commits) a stream that was not closed.
    ~TextOutputStream();

    void WriteLine(const QString& line);
    void Write(const QString& text);
    //! True when the file was written and replaced the old one.
    bool Close();

private:
    void write(QByteArray bytes);

    std::unique_ptr<QSaveFile> m_file;
    bool m_closed = false;
    bool m_started = false;
};

} // namespace fw

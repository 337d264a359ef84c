// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PdfFile.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace support {

namespace {

// Reads a PDF by running poppler's command-line tools and parsing what they print. read() fills
// the pages in two passes, first sizes and words with their boxes, then the laid-out text, matched
// by page order. fonts() and render() each run a tool of their own on the path and do not need
// read() first.
QByteArray run(const QString& program, const QStringList& args, bool* ok = nullptr)
{
    QProcess p;
    p.start(program, args);
    // False on a failed start, a crash, a non-zero exit code or more than 30 seconds.
    const bool done = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (ok)
        *ok = done;
    return p.readAllStandardOutput();
}

QString unescape(QString s)
{
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    s.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // Must come last: "&amp;lt;" stands for the text "&lt;", and replacing the ampersand earlier
    // would turn it into "<".
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

} // namespace

PdfFile::PdfFile(QString path)
    : m_path(std::move(path))
{
}

bool PdfFile::read()
{
    // Cleared first, so a failed read leaves no pages of an earlier one.
    m_pages.clear();
    if (!QFile::exists(m_path))
        return false;
    bool ok = false;
    const QString boxes = QString::fromUtf8(run(QStringLiteral("pdftotext"), { "-bbox", m_path, "-" }, &ok));
    if (!ok)
        return false;
    static const QRegularExpression pageTag(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordTag(QStringLiteral(
        R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));
    for (const QString& line : boxes.split(QLatin1Char('\n'))) {
        if (const auto m = pageTag.match(line); m.hasMatch()) {
            // Opens a new page; the word lines that follow are added to the last page opened.
            m_pages.append({ QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}, {} });
        } else if (const auto w = wordTag.match(line); w.hasMatch() && !m_pages.isEmpty()) {
            const QPointF topLeft(w.captured(1).toDouble(), w.captured(2).toDouble());
            const QPointF bottomRight(w.captured(3).toDouble(), w.captured(4).toDouble());
            m_pages.last().words.append({ unescape(w.captured(5)), QRectF(topLeft, bottomRight) });
        }
    }
    const QStringList texts
        = QString::fromUtf8(run(QStringLiteral("pdftotext"), { "-layout", m_path, "-" })).split(QLatin1Char('\f'));
    // A form feed ends each page's text, so the split can give one piece more than there are
    // pages; the double bound ignores it.
    for (int i = 0; i < m_pages.size() && i < texts.size(); ++i)
        m_pages[i].text = texts[i];
    return !m_pages.isEmpty();
}

QStringList PdfFile::fonts() const
{
    QStringList names;
    const QStringList lines = QString::fromUtf8(run(QStringLiteral("pdffonts"), { m_path })).split(QLatin1Char('\n'));
    // Two heading lines, then one font a line, its name first.
    for (int i = 2; i < lines.size(); ++i) {
        QString name = lines[i].section(QLatin1Char(' '), 0, 0);
        if (name.isEmpty())
            continue;
        // A subset prefix is six characters and a plus sign: "ABCDEF+LiberationMono-Bold" becomes
        // "LiberationMono-Bold".
        if (name.size() > 7 && name[6] == QLatin1Char('+'))
            name = name.mid(7);
        names << name;
    }
    return names;
}

QImage PdfFile::render(int page, int dpi) const
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // With -singlefile the tool adds no page number, so the output is exactly the prefix plus
    // ".png".
    run(QStringLiteral("pdftoppm"),
        { "-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page), "-png", "-singlefile",
            m_path, prefix });
    // Loaded before dir goes and takes the file with it; the image is null when the tool wrote
    // none.
    return QImage(prefix + QStringLiteral(".png"));
}

} // namespace support

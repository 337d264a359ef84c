// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace support {

//! A PDF file as poppler's tools read it: the words with their boxes (points, from the
//! page's top left), the text of each page laid out, its fonts, its pages as images.
class PdfFile
{
public:
    struct Word
    {
        QString text;
        QRectF box;
    };
    struct Page
    {
        QSizeF size;
        QList<Word> words;
        //! The page's text with its layout kept (pdftotext -layout).
        QString text;
    };

    explicit PdfFile(QString path);

    //! False when the file is missing or poppler cannot read it.
    bool read();
    const QList<Page>& pages() const { return m_pages; }
    //! The names of the fonts the file uses, subset prefixes dropped ("LiberationMono-Bold").
    QStringList fonts() const;
    //! Page n (from 1) at dpi dots per inch.
    QImage render(int page, int dpi) const;

private:
    QString m_path;
    QList<Page> m_pages;
};

} // namespace support

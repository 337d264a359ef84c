// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

// What screenshots of the private desktop show of the overlay: the film is yellow, laid over
// the desktop (which xcompmgr shows grey) or opaque.
namespace support::FilmPixels {

//! The film, translucent over the desktop or opaque.
inline bool isFilm(QRgb p)
{
    return qRed(p) > qBlue(p) + 40 && qGreen(p) > qBlue(p) + 30;
}

//! The film's own colour at full strength: where nothing below shows through.
inline bool isOpaqueFilm(QRgb p)
{
    return qAbs(qRed(p) - 247) <= 3 && qAbs(qGreen(p) - 230) <= 3 && qAbs(qBlue(p) - 84) <= 3;
}

//! How many of four points spread over the screen (away from its middle) show the film.
inline int filmCorners(const QImage& shot)
{
    int n = 0;
    for (QPoint p : { QPoint(5, 200), QPoint(shot.width() - 5, 400), QPoint(shot.width() / 2, shot.height() - 30),
             QPoint(shot.width() - 100, 300) })
        n += isFilm(shot.pixel(p)) ? 1 : 0;
    return n;
}

//! Dark glyph pixels in the middle band of the screen, where the cards are painted.
inline int textPixels(const QImage& shot)
{
    int n = 0;
    for (int y = shot.height() / 4; y < shot.height() * 3 / 4; y += 2) {
        for (int x = 300; x < shot.width(); x += 2) {
            const QRgb p = shot.pixel(x, y);
            n += (qRed(p) + qGreen(p) + qBlue(p) < 120) ? 1 : 0;
        }
    }
    return n;
}

//! The rows in which every sampled pixel across the screen is film: a full-width band.
inline QList<int> filmRows(const QImage& shot, bool opaque)
{
    QList<int> rows;
    for (int y = 0; y < shot.height(); ++y) {
        int film = 0;
        int samples = 0;
        for (int x = 2; x < shot.width(); x += 16, ++samples) {
            const QRgb p = shot.pixel(x, y);
            film += (opaque ? isOpaqueFilm(p) : isFilm(p)) ? 1 : 0;
        }
        // Glyphs cross the band; the film still holds most of each row.
        if (film * 10 >= samples * 6)
            rows << y;
    }
    return rows;
}

//! Pixels of `now` that differ from `before`, outside the rectangles left out.
inline int changedPixels(const QImage& before, const QImage& now, const QList<QRect>& leftOut = {})
{
    if (before.size() != now.size())
        return before.width() * before.height();
    int n = 0;
    for (int y = 0; y < now.height(); ++y) {
        for (int x = 0; x < now.width(); ++x) {
            bool skip = false;
            for (const QRect& r : leftOut)
                skip = skip || r.contains(x, y);
            if (!skip && (before.pixel(x, y) & 0xffffff) != (now.pixel(x, y) & 0xffffff))
                ++n;
        }
    }
    return n;
}

} // namespace support::FilmPixels

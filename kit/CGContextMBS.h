// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <functional>

class QPainter;

namespace kit {

class OverlayWindowMBS;

//! A Quartz rectangle: (x, y) is its corner nearest the origin (bottom left), y grows upwards.
struct CGRectMBS
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

//! top is the rectangle's y in Quartz terms, so its lower edge.
CGRectMBS CGMakeRectMBS(double left, double top, double width, double height);

//! A Quartz-style drawing context over an ARGB32 premultiplied image: origin at the
//! bottom left, y upwards, one unit a pixel.
class CGContextMBS
{
public:
    CGContextMBS();
    ~CGContextMBS();
    CGContextMBS(const CGContextMBS&) = delete;
    CGContextMBS& operator=(const CGContextMBS&) = delete;

    void ClearRect(const CGRectMBS& rect);
    void SetRGBFillColor(double red, double green, double blue, double alpha);
    void FillRect(const CGRectMBS& rect);
    //! Puts what was painted on the screen.
    void Flush();
    //! An opaque number that identifies this context to the text layout.
    quintptr Handle() const { return m_handle; }

    //! The live context with that handle, nullptr when it is gone.
    static CGContextMBS* fromHandle(quintptr handle);
    //! The painted surface, y downwards as images are. Ask for it again after painting:
    //! a clear of the whole surface lands only when the surface is next used.
    const QImage& image() const;
    //! Whether anything was painted since the surface got its size: until then it is fully
    //! transparent and holds no memory.
    bool hasSurface() const { return !m_image.isNull(); }
    //! A painter on the surface; Quartz y maps to image y as height − y.
    bool beginPainting(QPainter& painter);

private:
    friend class OverlayWindowMBS;
    //! A new, fully transparent surface, made when it is first painted; kept as it is when
    //! the size is the same. False when a surface of that size cannot be made.
    bool resize(QSize size);
    //! Makes the transparent surface of the current size, if there is none yet.
    void makeSurface() const;
    void setFlushed(std::function<void()> flushed) { m_flushed = std::move(flushed); }
    QRectF toImage(const CGRectMBS& rect) const;
    bool coversImage(const CGRectMBS& rect) const;
    void clearIfPending() const;

    QSize m_size;
    mutable QImage m_image;
    // A clear of the whole surface waits for the next operation: the film that follows it
    // then costs one pass over a full-screen image instead of two.
    mutable bool m_clearPending = false;
    QColor m_fillColor = Qt::black;
    std::function<void()> m_flushed;
    quintptr m_handle;
};

} // namespace kit

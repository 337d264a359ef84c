// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Graphics.h"

#include "framework/Dialogs.h"
#include "framework/Text.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>

namespace fw {

// Draws text on a printer in points: each position is multiplied by the device pixels per point,
// and the font is resolved anew from the current settings for each string. The painter is opened
// on the printer here and ended in the destructor, which finishes the job; text and page breaks
// are skipped while it is not active. OpenPrinterDialog hands out a Graphics only after the user
// has accepted the dialog.
Graphics::Graphics(std::unique_ptr<QPrinter> printer)
    : m_printer(std::move(printer))
    , m_painter(std::make_unique<QPainter>())
{
    m_painter->begin(m_printer.get());
    // At 600 dots per inch the scale is 600 / 72 = 8.33, so x = 72 lands on pixel 600.
    m_scale = m_printer->resolution() / 72.0;
}

Graphics::~Graphics()
{
    if (m_painter->isActive())
        m_painter->end();
}

QFont Graphics::font() const
{
    return resolvedFont(m_family, m_size, m_bold);
}

void Graphics::DrawString(const QString& text, int x, int y)
{
    if (!m_painter->isActive())
        return;
    m_painter->setFont(font());
    m_painter->setPen(m_color);
    m_painter->drawText(QPointF(x * m_scale, y * m_scale), text);
}

void Graphics::NextPage()
{
    if (m_painter->isActive())
        m_printer->newPage();
}

GraphicsPtr OpenPrinterDialog()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!dialogs()->printerDialog(*printer))
        return nullptr;
    return std::make_shared<Graphics>(std::move(printer));
}

QFont resolvedFont(const QString& family, double points, bool bold)
{
    QFont font = QApplication::font();
    // fontconfig maps these names too, but to whichever look-alike it finds first.
    static const std::pair<const char*, const char*> twins[]
        = { { "Courier", "Liberation Mono" }, { "Arial", "Liberation Sans" } };
    QString name = family;
    for (const auto& [original, twin] : twins) {
        if (TextEquals(family, QLatin1String(original)) && QFontDatabase::hasFamily(QLatin1String(twin)))
            name = QLatin1String(twin);
    }
    if (!TextEquals(name, QStringLiteral("System")) && !name.isEmpty())
        font.setFamily(name);
    // A size of zero or less keeps the desktop font's own size.
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Graphics.h"

#include "framework/Dialogs.h"
#include "framework/Text.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <dlfcn.h>
#include <optional>

namespace fw {

namespace {

// Qt hands a job for a print queue to CUPS and drops CUPS's answer (its CUPS engine does
// not look at what cupsPrintFile returns). CUPS keeps the last answer of each thread: it
// is read from the library that Qt's print support loaded. Where none is loaded there is
// no queue to ask.
class CupsAnswers
{
public:
    CupsAnswers()
        : m_library(dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD))
    {
        if (!m_library)
            return;
        m_lastError = reinterpret_cast<int (*)()>(dlsym(m_library, "cupsLastError"));
        m_lastErrorString = reinterpret_cast<const char* (*)()>(dlsym(m_library, "cupsLastErrorString"));
        m_getNamedDest
            = reinterpret_cast<void* (*)(void*, const char*, const char*)>(dlsym(m_library, "cupsGetNamedDest"));
        m_freeDests = reinterpret_cast<void (*)(int, void*)>(dlsym(m_library, "cupsFreeDests"));
    }
    ~CupsAnswers()
    {
        if (m_library)
            dlclose(m_library);
    }
    CupsAnswers(const CupsAnswers&) = delete;
    CupsAnswers& operator=(const CupsAnswers&) = delete;

    bool available() const { return m_lastError && m_lastErrorString && m_getNamedDest && m_freeDests; }

    // Asks the print system about the queue: whether it is there. Its answer replaces any
    // older one, so an error read after the job is the job's.
    bool ask(const QString& queue) const
    {
        void* dest = m_getNamedDest(nullptr, queue.toLocal8Bit().constData(), nullptr);
        if (dest)
            m_freeDests(1, dest);
        return dest != nullptr;
    }

    // The print system's reason when its last answer was an error (an IPP status from
    // client-error-bad-request, 0x0400, on), else nothing.
    std::optional<QString> refusal() const
    {
        if (m_lastError() < 0x0400)
            return std::nullopt;
        const char* text = m_lastErrorString();
        return QString::fromLocal8Bit(text ? text : "");
    }

private:
    void* m_library;
    int (*m_lastError)() = nullptr;
    const char* (*m_lastErrorString)() = nullptr;
    void* (*m_getNamedDest)(void*, const char*, const char*) = nullptr;
    void (*m_freeDests)(int, void*) = nullptr;
};

// The queue's name without the instance that Qt appends after a slash.
QString queueOf(const QPrinter& printer)
{
    return printer.printerName().section(QLatin1Char('/'), 0, 0);
}

bool toQueue(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
}

// Why an output file cannot be written, as the system says it; empty when it can.
QString cannotWrite(const QString& path)
{
    if (path.isEmpty())
        return QString();
    QFile probe(path);
    const bool existed = probe.exists();
    if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
        probe.close();
        if (!existed)
            probe.remove();
        return QString();
    }
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + probe.errorString();
}

} // namespace

Graphics::Graphics(std::unique_ptr<QPrinter> printer)
    : m_printer(std::move(printer))
    , m_painter(std::make_unique<QPainter>())
{
    if (toQueue(*m_printer)) {
        // A queue removed while the dialog was open: no job for it.
        const CupsAnswers cups;
        if (cups.available() && !cups.ask(queueOf(*m_printer))) {
            m_failed = true;
            m_failure = cups.refusal().value_or(QString());
        }
    }
    if (!m_failed && !m_painter->begin(m_printer.get())) {
        m_failed = true;
        if (m_printer->outputFormat() == QPrinter::PdfFormat) {
            m_failure = cannotWrite(m_printer->outputFileName());
        } else {
            const CupsAnswers cups;
            if (cups.available())
                m_failure = cups.refusal().value_or(QString());
        }
    }
    m_scale = m_printer->resolution() / 72.0;
}

Graphics::~Graphics()
{
    if (m_painter->isActive())
        m_painter->end();
}

void Graphics::fitPage(double width, double height)
{
    const QRectF area = m_printer->pageRect(QPrinter::Point);
    m_fit = std::min({ 1.0, area.width() / width, area.height() / height });
    applyFit();
}

void Graphics::applyFit()
{
    if (m_painter->isActive())
        m_painter->setWorldTransform(QTransform::fromScale(m_fit, m_fit));
}

bool Graphics::finishJob()
{
    if (m_finished || m_failed) {
        m_finished = true;
        return !m_failed;
    }
    m_finished = true;
    const bool ended = m_painter->end();
    const QPrinter::PrinterState state = m_printer->printerState();
    m_failed = !ended || state == QPrinter::Error || state == QPrinter::Aborted;
    if (toQueue(*m_printer)) {
        const CupsAnswers cups;
        if (cups.available()) {
            if (const std::optional<QString> refusal = cups.refusal()) {
                m_failed = true;
                m_failure = *refusal;
            }
        }
    }
    return !m_failed;
}

QFont Graphics::font() const
{
    return resolvedFont(m_family, m_size, m_bold);
}

bool Graphics::startDrawing()
{
    if (!m_painter->isActive())
        return false;
    const QPageRanges range = m_printer->pageRanges();
    if (!range.isEmpty() && !range.contains(m_page))
        return false;
    if (!m_pageStarted) {
        // The device's first page was begun with the job: new pages only between those drawn.
        if (m_anyPageStarted)
            m_printer->newPage();
        m_pageStarted = true;
        m_anyPageStarted = true;
        applyFit();
    }
    return true;
}

void Graphics::DrawString(const QString& text, int x, int y)
{
    if (!startDrawing())
        return;
    m_painter->setFont(font());
    m_painter->setPen(m_color);
    m_painter->drawText(QPointF(x * m_scale, y * m_scale), text);
}

void Graphics::NextPage()
{
    m_page += 1;
    m_pageStarted = false;
}

GraphicsPtr OpenPrinterDialog(const QString& jobName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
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

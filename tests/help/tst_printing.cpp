// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the help: real PDF files from the printer dialog's seam, read back with
// poppler's tools. Positions are in points from the top left of the paper; the program
// places everything from the top left of the printable area, which the margins move.
#include "core/App.h"
#include "core/Window1.h"
#include "framework/TextArea.h"
#include "help/Help.h"
#include "tests/support/Harness.h"
#include "tests/support/PdfFile.h"
#include "tests/support/Windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

const QString kHelpTitle = QStringLiteral("Torvane Help");

using Printer = support::ScriptedDialogs::Printer;
using Word = support::PdfFile::Word;

// The fixed page of the routine, in points from the top left of the printable area.
constexpr double kTextLeft = 36;
constexpr double kTextTop = 36;
constexpr double kTextBottom = 36 + 672;
constexpr double kFooterBaseline = 720;

QString stampAt(const QDateTime& t)
{
    const QLocale locale = QLocale::system();
    return locale.toString(t.time(), QLocale::ShortFormat) + QStringLiteral(", ")
        + locale.toString(t.date(), QLocale::ShortFormat);
}

// The words of the text blocks, without the footers.
QList<Word> textWords(const support::PdfFile::Page& page, const Printer& p)
{
    QList<Word> words;
    for (const Word& w : page.words) {
        if (w.box.top() < p.margins.top() + kTextBottom)
            words << w;
    }
    return words;
}

QStringList texts(const QList<Word>& words)
{
    QStringList out;
    for (const Word& w : words)
        out << w.text;
    return out;
}

// "page N" and the stamp, read from the page's bottom line.
struct Footer
{
    int page = 0;
    QString stamp;
    QRectF pageBox;
    QRectF stampBox;
};

Footer footerOf(const support::PdfFile::Page& page, const Printer& p, double scale = 1)
{
    Footer f;
    QList<Word> words;
    for (const Word& w : page.words) {
        if (w.box.top() >= p.margins.top() + kTextBottom * scale)
            words << w;
    }
    if (words.size() < 3 || words[0].text != QLatin1String("page"))
        return f;
    f.page = words[1].text.toInt();
    f.pageBox = words[0].box;
    f.stampBox = words[2].box;
    QStringList stamp;
    for (int i = 2; i < words.size(); ++i)
        stamp << words[i].text;
    f.stamp = stamp.join(QLatin1Char(' '));
    return f;
}

} // namespace

class PrintingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void aShortTextIsOnePageWithOneFooter();
    void threePagesEachWithItsFooterAndOneStamp();
    void theHelpTextPrintsWholeInItsColours();
    void everyPaperHoldsTheWholePage_data();
    void everyPaperHoldsTheWholePage();
    void cancelFromTheMainMenuMakesAndClosesAHelpWindow();
    void printingAlwaysClosesTheHelpWindow();
    void aRefusedJobIsToldAndKeepsTheHelpWindow_data();
    void aRefusedJobIsToldAndKeepsTheHelpWindow();
    void aChosenPageRangeIsPrinted_data();
    void aChosenPageRangeIsPrinted();
    void theDialogHandsTheRangeToTheProgram();

private:
    Printer pdfPrinter(const QString& name) const;
    //! Prints from the help window's own menu, its text replaced first when text is given.
    support::PdfFile printHelpWindow(const Printer& printer, const QString& text = QString());

    std::unique_ptr<support::Harness> h;
    std::unique_ptr<QTemporaryDir> m_dir;
    QDateTime m_before;
    QDateTime m_after;
};

void PrintingTest::init()
{
    h = std::make_unique<support::Harness>();
    h->start();
    m_dir = std::make_unique<QTemporaryDir>();
}

void PrintingTest::cleanup()
{
    h.reset();
    m_dir.reset();
}

Printer PrintingTest::pdfPrinter(const QString& name) const
{
    Printer p;
    p.pdfPath = m_dir->filePath(name + QStringLiteral(".pdf"));
    return p;
}

support::PdfFile PrintingTest::printHelpWindow(const Printer& printer, const QString& text)
{
    App()->_HelpShow_Action();
    if (!text.isNull())
        Help()->TextArea1()->setText(text);
    h->dialogs.printers << printer;
    m_before = QDateTime::currentDateTime();
    support::menuAction(Help(), "FilePrintHelp")->trigger();
    m_after = QDateTime::currentDateTime();
    support::PdfFile pdf(printer.pdfPath);
    pdf.read();
    return pdf;
}

void PrintingTest::aShortTextIsOnePageWithOneFooter()
{
    const Printer p = pdfPrinter(QStringLiteral("short"));
    const support::PdfFile pdf = printHelpWindow(p, QStringLiteral("A short text."));
    QCOMPARE(pdf.pages().size(), 1);
    const auto& page = pdf.pages()[0];
    QCOMPARE(texts(textWords(page, p)), (QStringList { "A", "short", "text." }));
    const Footer f = footerOf(page, p);
    QCOMPARE(f.page, 1);
    QVERIFY2(f.stamp == stampAt(m_before) || f.stamp == stampAt(m_after), qPrintable(f.stamp));

    // The text block at (36, 36); "page 1" at x 40 and the stamp at x 100 on the baseline 720.
    const QRectF first = textWords(page, p)[0].box;
    QVERIFY2(qAbs(first.left() - (p.margins.left() + kTextLeft)) < 0.5, qPrintable(QString::number(first.left())));
    QVERIFY(first.top() >= p.margins.top() + kTextTop - 0.5 && first.top() < p.margins.top() + kTextTop + 4);
    QVERIFY(qAbs(f.pageBox.left() - (p.margins.left() + 40)) < 0.5);
    QVERIFY(qAbs(f.stampBox.left() - (p.margins.left() + 100)) < 0.5);
    const double baseline = p.margins.top() + kFooterBaseline;
    for (const QRectF& box : { f.pageBox, f.stampBox })
        QVERIFY2(box.top() < baseline - 5 && box.bottom() > baseline && box.bottom() < baseline + 3,
            qPrintable(QStringLiteral("%1..%2").arg(box.top()).arg(box.bottom())));
}

void PrintingTest::threePagesEachWithItsFooterAndOneStamp()
{
    // Numbered lines, enough for three pages of 10-point lines.
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Line %1 of the long text.").arg(i, 3, 10, QLatin1Char('0'));
    const Printer p = pdfPrinter(QStringLiteral("three"));
    const support::PdfFile pdf = printHelpWindow(p, lines.join(QLatin1Char('\r')));
    QCOMPARE(pdf.pages().size(), 3);

    QStringList numbers;
    QString stamp;
    for (int n = 0; n < 3; ++n) {
        const auto& page = pdf.pages()[n];
        const Footer f = footerOf(page, p);
        QCOMPARE(f.page, n + 1);
        if (n == 0)
            stamp = f.stamp;
        QCOMPARE(f.stamp, stamp);
        // Whole lines only, inside the block.
        for (const Word& w : textWords(page, p)) {
            QVERIFY2(w.box.top() >= p.margins.top() + kTextTop - 0.5, qPrintable(w.text));
            QVERIFY2(w.box.bottom() <= p.margins.top() + kTextBottom + 0.5, qPrintable(w.text));
            if (w.text.size() == 3 && w.text.toInt() > 0)
                numbers << w.text;
        }
    }
    QVERIFY2(stamp == stampAt(m_before) || stamp == stampAt(m_after), qPrintable(stamp));
    // Every line once, in order, none lost between the pages.
    QCOMPARE(numbers.size(), 150);
    for (int i = 0; i < 150; ++i)
        QCOMPARE(numbers[i].toInt(), i + 1);
}

void PrintingTest::theHelpTextPrintsWholeInItsColours()
{
    const Printer p = pdfPrinter(QStringLiteral("help"));
    const support::PdfFile pdf = printHelpWindow(p);
    QVERIFY(pdf.pages().size() >= 2);
    // Word for word, nothing left out or printed twice.
    QStringList printed;
    for (const auto& page : pdf.pages())
        printed << texts(textWords(page, p));
    QCOMPARE(printed, HelpText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts));
    for (int n = 0; n < pdf.pages().size(); ++n)
        QCOMPARE(footerOf(pdf.pages()[n], p).page, n + 1);

    // "Courier" and "Arial" are their free twins; the text is plain, the spans bold.
    const QStringList fonts = pdf.fonts();
    for (const char* font : { "LiberationMono", "LiberationMono-Bold", "LiberationSans" })
        QVERIFY2(fonts.contains(QLatin1String(font)), qPrintable(fonts.join(QLatin1Char(' '))));

    // The blue opening sentence at the top, the red languages and the red clause below it.
    const QImage image = pdf.render(1, 72);
    QVERIFY(!image.isNull());
    int blue = 0, red = 0, firstBlue = image.height(), firstRed = image.height();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 180 && c.red() < 120 && c.green() < 120) {
                ++blue;
                firstBlue = std::min(firstBlue, y);
            } else if (c.red() > 180 && c.green() < 120 && c.blue() < 120) {
                ++red;
                firstRed = std::min(firstRed, y);
            }
        }
    }
    QVERIFY2(blue > 300 && red > 300, qPrintable(QStringLiteral("blue %1, red %2").arg(blue).arg(red)));
    QVERIFY2(firstBlue < p.margins.top() + kTextTop + 12, qPrintable(QString::number(firstBlue)));
    QVERIFY(firstRed > firstBlue);
}

void PrintingTest::everyPaperHoldsTheWholePage_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<bool>("scaled");
    // Where 7.5 x 10 inches fit the printable area, the page is as on A4.
    QTest::newRow("letter_portrait") << int(QPageSize::Letter) << int(QPageLayout::Portrait)
                                     << QMarginsF(10, 10, 10, 10) << false;
    QTest::newRow("a4_wide_margins") << int(QPageSize::A4) << int(QPageLayout::Portrait) << QMarginsF(36, 30, 18, 40)
                                     << false;
    // Elsewhere the whole page is scaled down to the printable area.
    QTest::newRow("a4_landscape") << int(QPageSize::A4) << int(QPageLayout::Landscape) << QMarginsF(10, 10, 10, 10)
                                  << true;
    QTest::newRow("a5_portrait") << int(QPageSize::A5) << int(QPageLayout::Portrait) << QMarginsF(10, 10, 10, 10)
                                 << true;
    QTest::newRow("letter_landscape") << int(QPageSize::Letter) << int(QPageLayout::Landscape)
                                      << QMarginsF(10, 10, 10, 10) << true;
    QTest::newRow("a4_margins_too_wide") << int(QPageSize::A4) << int(QPageLayout::Portrait)
                                         << QMarginsF(54, 30, 20, 40) << true;
}

void PrintingTest::everyPaperHoldsTheWholePage()
{
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(QMarginsF, margins);
    QFETCH(bool, scaled);
    // The reference: A4 portrait with 10-point margins.
    const Printer a4 = pdfPrinter(QStringLiteral("a4"));
    const support::PdfFile reference = printHelpWindow(a4);
    Printer other = pdfPrinter(QStringLiteral("other"));
    other.paper = QPageSize::PageSizeId(paper);
    other.orientation = QPageLayout::Orientation(orientation);
    other.margins = margins;
    const support::PdfFile pdf = printHelpWindow(other);
    QCOMPARE(pdf.pages().size(), reference.pages().size());

    // The same words on each page, the footer included, at the reference's places from the
    // printable area's corner, times one scale for the whole print.
    const QPointF corner(margins.left(), margins.top());
    const QPointF a4Corner(a4.margins.left(), a4.margins.top());
    const QRectF first = pdf.pages()[0].words[0].box;
    const QRectF a4First = reference.pages()[0].words[0].box;
    const double scale = scaled ? (first.left() - corner.x()) / (a4First.left() - a4Corner.x()) : 1.0;
    for (int n = 0; n < reference.pages().size(); ++n) {
        const auto& page = pdf.pages()[n];
        const auto& expected = reference.pages()[n];
        QCOMPARE(page.words.size(), expected.words.size());
        // The stamp's time may have moved on between the two prints: only its place counts.
        const int stampAt = int(expected.words.size()) - int(footerOf(expected, a4).stamp.count(' ')) - 1;
        QCOMPARE(footerOf(page, other, scale).page, n + 1);
        const QRectF printable(
            corner, QPointF(page.size.width() - margins.right(), page.size.height() - margins.bottom()));
        for (int i = 0; i < page.words.size(); ++i) {
            const Word& w = page.words[i];
            if (i < stampAt)
                QCOMPARE(w.text, expected.words[i].text);
            if (i <= stampAt) {
                const QPointF place = corner + (expected.words[i].box.topLeft() - a4Corner) * scale;
                const QPointF moved = w.box.topLeft() - place;
                // A scaled line's words may drift a fraction of a point from the glyph widths.
                const double tolerance = scaled ? 0.5 : 0.1;
                QVERIFY2(qAbs(moved.x()) < tolerance && qAbs(moved.y()) < tolerance,
                    qPrintable(QStringLiteral("%1 %2 %3 moved %4,%5 at %6")
                                   .arg(n)
                                   .arg(i)
                                   .arg(w.text)
                                   .arg(moved.x())
                                   .arg(moved.y())
                                   .arg(scale)));
            }
            // Nothing off the sheet or in the margins.
            QVERIFY2(printable.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box), qPrintable(w.text));
        }
    }
    if (scaled) {
        // Down to the printable area, and no smaller: the page fills its width or its height.
        const QSizeF area = QPageLayout(QPageSize(other.paper), other.orientation, margins, QPageLayout::Point)
                                .paintRect(QPageLayout::Point)
                                .size();
        QVERIFY2(scale < 0.99, qPrintable(QString::number(scale)));
        QVERIFY2(std::max(scale * 540 / area.width(), scale * 720 / area.height()) > 0.97,
            qPrintable(QString::number(scale)));
    }
}

void PrintingTest::cancelFromTheMainMenuMakesAndClosesAHelpWindow()
{
    QCOMPARE(support::windowsTitled(kHelpTitle, false), 0);
    // No printer answer scripted: the dialog is cancelled.
    support::menuAction(Window1(), "FilePrint")->trigger();
    QCOMPARE(h->dialogs.printerDialogs, 1);
    // A help window was made and closed at once: hidden, and gone with the next turn of the loop.
    QCOMPARE(support::windowsTitled(kHelpTitle, false), 1);
    QCOMPARE(support::windowsTitled(kHelpTitle, true), 0);
    QTRY_COMPARE(support::windowsTitled(kHelpTitle, false), 0);
    QVERIFY(QDir(m_dir->path()).isEmpty());
    QVERIFY(App()->_FilePrint_Action());
}

void PrintingTest::printingAlwaysClosesTheHelpWindow()
{
    // From the help window's own menu.
    const Printer p = pdfPrinter(QStringLiteral("own-menu"));
    const support::PdfFile pdf = printHelpWindow(p);
    QVERIFY(!pdf.pages().isEmpty());
    QCOMPARE(support::windowsTitled(kHelpTitle, true), 0);

    // From the main menu while the help window is open: printed, then closed.
    App()->_HelpShow_Action();
    class Help* open = Help();
    h->dialogs.printers << pdfPrinter(QStringLiteral("main-menu"));
    support::menuAction(Window1(), "FilePrint")->trigger();
    QVERIFY(!open->isLive());
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("main-menu.pdf"))));

    // Cancelled from the help window's own menu: closed as well.
    App()->_HelpShow_Action();
    open = Help();
    Printer cancel;
    cancel.print = false;
    h->dialogs.printers << cancel;
    QVERIFY(open->_FilePrintHelp_Action());
    QVERIFY(!open->isLive());
    QCOMPARE(support::windowsTitled(kHelpTitle, true), 0);
    QCOMPARE(h->dialogs.printerDialogs, 3);
}

void PrintingTest::aRefusedJobIsToldAndKeepsTheHelpWindow_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("fromHelpMenu");
    // Files that cannot be written, whoever runs the test (root included).
    QTest::newRow("missing_folder_help_menu") << "missing/help.pdf" << true;
    QTest::newRow("missing_folder_main_menu") << "missing/help.pdf" << false;
    QTest::newRow("a_folder_in_the_way") << "folder" << true;
}

void PrintingTest::aRefusedJobIsToldAndKeepsTheHelpWindow()
{
    QFETCH(QString, output);
    QFETCH(bool, fromHelpMenu);
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("folder")));
    App()->_HelpShow_Action();
    QPointer<class Help> open = Help();
    Printer refusing = pdfPrinter(QStringLiteral("unused"));
    refusing.pdfPath = m_dir->filePath(output);
    h->dialogs.printers << refusing;
    if (fromHelpMenu)
        support::menuAction(Help(), "FilePrintHelp")->trigger();
    else
        support::menuAction(Window1(), "FilePrint")->trigger();
    QCOMPARE(h->dialogs.jobNames, QStringList { kHelpTitle });
    // Told, with the system's reason, and the help window stays for another try.
    QCOMPARE(h->dialogs.texts.size(), 1);
    const QString told = h->dialogs.texts[0];
    QVERIFY2(told.startsWith(QStringLiteral("The help could not be printed.\n\n")), qPrintable(told));
    QVERIFY2(told.contains(QDir::toNativeSeparators(refusing.pdfPath) + QStringLiteral(": ")), qPrintable(told));
    QVERIFY(open && open->isLive());
    QCOMPARE(support::windowsTitled(kHelpTitle, true), 1);
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("missing"))));

    // Printing to a file that can be written goes on as before, and closes the window.
    h->dialogs.printers << pdfPrinter(QStringLiteral("again"));
    support::menuAction(Help(), "FilePrintHelp")->trigger();
    QVERIFY(!open || !open->isLive());
    support::PdfFile pdf(m_dir->filePath(QStringLiteral("again.pdf")));
    QVERIFY(pdf.read());
    QVERIFY(pdf.pages().size() >= 2);
    QCOMPARE(h->dialogs.texts.size(), 1);
}

void PrintingTest::aChosenPageRangeIsPrinted_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("second_page") << 2 << 2;
    QTest::newRow("from_the_second_on") << 2 << 99;
    QTest::newRow("first_only") << 1 << 1;
}

void PrintingTest::aChosenPageRangeIsPrinted()
{
    QFETCH(int, from);
    QFETCH(int, to);
    const Printer all = pdfPrinter(QStringLiteral("all"));
    const support::PdfFile reference = printHelpWindow(all);
    QVERIFY(reference.pages().size() >= 2);
    Printer range = pdfPrinter(QStringLiteral("range"));
    range.fromPage = from;
    range.toPage = to;
    const support::PdfFile pdf = printHelpWindow(range);
    // Those pages and no others, each with its own number and text.
    const int last = std::min(to, int(reference.pages().size()));
    QCOMPARE(pdf.pages().size(), last - from + 1);
    for (int n = from; n <= last; ++n) {
        const auto& page = pdf.pages()[n - from];
        QCOMPARE(footerOf(page, range).page, n);
        QCOMPARE(texts(textWords(page, range)), texts(textWords(reference.pages()[n - 1], all)));
    }
}

void PrintingTest::theDialogHandsTheRangeToTheProgram()
{
    // The real dialog offers "Pages from" and hands the range chosen to the printer (for
    // the program to honour), not only to a CUPS queue's options.
    fw::setDialogs(nullptr);
    const QString path = m_dir->filePath(QStringLiteral("dialog.pdf"));
    QString missing;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* button = dialog ? dialog->findChild<QAbstractButton*>(QStringLiteral("printRange")) : nullptr;
        auto* fromBox = dialog ? dialog->findChild<QSpinBox*>(QStringLiteral("from")) : nullptr;
        auto* toBox = dialog ? dialog->findChild<QSpinBox*>(QStringLiteral("to")) : nullptr;
        auto* file = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("filename")) : nullptr;
        if (!button || !fromBox || !toBox || !file) {
            missing = QStringLiteral("the dialog's widgets changed");
            if (dialog)
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            return;
        }
        if (button->isHidden() || !button->isEnabled())
            missing = QStringLiteral("no page range offered");
        button->click();
        toBox->setValue(3);
        fromBox->setValue(2);
        file->setText(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    QPrinter printer(QPrinter::HighResolution);
    const bool printed = fw::dialogs()->printerDialog(printer);
    fw::setDialogs(&h->dialogs);
    QCOMPARE(missing, QString());
    QVERIFY(printed);
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer.printRange(), QPrinter::PageRange);
    QCOMPARE(printer.fromPage(), 2);
    QCOMPARE(printer.toPage(), 3);
}

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"

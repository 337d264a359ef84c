// SPDX-License-Identifier: GPL-3.0-or-later
// The help as a user reaches it on the private desktop: "Show Help" from the control
// panel's menu, a sentence selected with the keys and copied, then "Print Help" from the
// help window's own menu through the real print dialog into a PDF file. Screenshots and
// the printed first page are saved for people to look at.
#include "tests/support/Desktop.h"
#include "tests/support/PdfFile.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

const QString kPanel = QStringLiteral("Torvane Control Panel");
const QString kHelp = QStringLiteral("Torvane Help");
const QString kOpening
    = QStringLiteral("Torvane was developed for users who want a software utility to test themselves on any topic.");

bool key(const QStringList& keys)
{
    return support::Desktop::xdotool(QStringList { QStringLiteral("key") } + keys);
}

// Waits until the keyboard goes to the window of that title, so no key lands elsewhere.
bool waitForFocus(const QString& title)
{
    QElapsedTimer t;
    t.start();
    do {
        QString name;
        support::Desktop::xdotool({ "getwindowfocus", "getwindowname" }, &name);
        if (name == title)
            return true;
        QThread::msleep(50);
    } while (t.elapsed() < 10000);
    return false;
}

// Types text into the field that Alt+key reaches and waits until the field holds it: keys
// typed before the field is ready (the print dialog still setting up) go elsewhere, so it
// types again until Ctrl+C copies back exactly what was meant.
bool typeIntoField(const QString& altKey, const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    QElapsedTimer t;
    t.start();
    do {
        clipboard->clear();
        if (!key({ "alt+" + altKey, "ctrl+a" }) || !support::Desktop::xdotool({ "type", "--delay", "10", text })
            || !key({ "ctrl+a", "ctrl+c" }))
            return false;
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 5000) {
            if (clipboard->text() == text)
                return true;
            QTest::qWait(100);
        }
    } while (t.elapsed() < 60000);
    return false;
}

// Pixels of a colour inside a window's area of the screen.
int pixels(const QImage& shot, const QRect& area, bool blue)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            const int main = blue ? c.blue() : c.red();
            const int others = blue ? std::max(c.red(), c.green()) : std::max(c.green(), c.blue());
            n += main > 180 && others < 110 ? 1 : 0;
        }
    }
    return n;
}

} // namespace

class HelpDesktopTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showReadCopyAndPrintToAPdfFile();
};

void HelpDesktopTest::showReadCopyAndPrintToAPdfFile()
{
    support::Desktop desktop;
    // The panel out of the way of the help window, which opens at the top left on a
    // desktop without a window manager.
    desktop.writeData("testindex.txt", "Bridge Bids\n");
    desktop.writeData("torvane.txt",
        "#Window1Position 440,900\n#MyMode See\n#SpeakingRate 180\n#ThisInterval 60000\n#MyLaser False\n"
        "#MyShuffle True\n");
    QVERIFY(desktop.startProgram());
    const quint32 panel = support::Desktop::findWindow(kPanel);
    QVERIFY(panel);

    // "Show Help" under "Help ": the panel is too narrow for all five menus, so the last
    // two sit behind the bar's ">>".
    const QRect g = support::Desktop::windowGeometry(panel);
    const int menuBar = g.height() - 323;
    int windows = desktop.visibleWindowCount();
    QVERIFY(support::Desktop::click(panel, g.width() - 7, menuBar / 2));
    QVERIFY(desktop.waitForMoreWindows(windows));
    windows = desktop.visibleWindowCount();
    QVERIFY(key({ "Down", "Down", "Right" }));
    QVERIFY(desktop.waitForMoreWindows(windows));
    QVERIFY(key({ "Return" }));
    const quint32 help = support::Desktop::findWindow(kHelp);
    QVERIFY(help);
    const QRect area = support::Desktop::windowGeometry(help);
    QCOMPARE(area.width(), 350);
    QVERIFY(area.height() > 348);
    QVERIFY(waitForFocus(kHelp));

    // The coloured headings and remarks are on screen.
    QThread::msleep(300);
    const QImage shot = support::Desktop::screenshot();
    support::Desktop::saveScreenshot("help-1-window");
    QVERIFY2(pixels(shot, area, true) > 100, "no blue text in the help window");
    QVERIFY2(pixels(shot, area, false) > 100, "no red text in the help window");

    // The insertion point is at the start: the keys select the opening sentence, Ctrl+C copies it.
    QGuiApplication::clipboard()->clear();
    QVERIFY(support::Desktop::xdotool(
        { "key", "--repeat", QString::number(kOpening.size()), "--delay", "5", "shift+Right" }));
    QVERIFY(key({ "ctrl+c" }));
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), kOpening, 10000);
    support::Desktop::saveScreenshot("help-2-copied");

    // "Print Help" (Ctrl+P) in the help window: the print dialog, printing to a PDF file.
    QTemporaryDir out;
    const QString pdfPath = out.filePath(QStringLiteral("help.pdf"));
    QVERIFY(key({ "ctrl+p" }));
    QVERIFY(support::Desktop::findWindow(QStringLiteral("Print")));
    QVERIFY(waitForFocus(QStringLiteral("Print")));
    // The machine's print queues are not seen here: the printer is "Print to File (PDF)",
    // and "Output &file" names the file.
    QVERIFY2(typeIntoField(QStringLiteral("f"), pdfPath), "the output file's field never held the path typed");
    support::Desktop::saveScreenshot("help-3-print-dialog");
    QVERIFY(key({ "Return" }));
    QVERIFY(support::Desktop::waitForWindowGone(QStringLiteral("Print")));
    // Printing closes the help window.
    QVERIFY(support::Desktop::waitForWindowGone(kHelp));

    support::PdfFile pdf(pdfPath);
    QTRY_VERIFY_WITH_TIMEOUT(pdf.read(), 30000);
    QVERIFY(pdf.pages().size() >= 2);
    QVERIFY(pdf.pages()[0].text.simplified().startsWith(kOpening));
    for (int n = 0; n < pdf.pages().size(); ++n)
        QVERIFY2(pdf.pages()[n].text.contains(QStringLiteral("page %1 ").arg(n + 1)), qPrintable(QString::number(n)));
    pdf.render(1, 100).save(support::Desktop::screenshotFolder() + QStringLiteral("/help-4-printed-page-1.png"));

    QVERIFY(support::Desktop::requestClose(panel));
    QCOMPARE(desktop.waitForExit(), 0);
}

QTEST_MAIN(HelpDesktopTest)
#include "tst_help.moc"

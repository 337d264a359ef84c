// SPDX-License-Identifier: GPL-3.0-or-later
// The test editor as a new user walks it on the private desktop: "Show Maintenance" from
// the menu during a practice, a test typed card by card, a card dragged, the test saved and
// practised from the control panel, a text file imported through the real open dialog, a
// test deleted. Screenshots are saved for people to look at.
#include "tests/support/Desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

const QString kPanel = QStringLiteral("Torvane Control Panel");
const QString kEditor = QStringLiteral("Torvane Maintenance");

// A point of the screen that no window covers: yellow while the film is up.
bool filmShown()
{
    const QRgb p = support::Desktop::screenshot().pixel(700, 100);
    return qRed(p) > qBlue(p) + 40 && qGreen(p) > qBlue(p) + 30;
}

template <class Pred> bool waitFor(Pred pred, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (pred())
            return true;
        QThread::msleep(50);
    }
    return pred();
}

// Whether the window of that title has the keyboard (there is no window manager to ask).
bool waitActive(const QString& title)
{
    return waitFor([&] {
        QString focus;
        support::Desktop::xdotool({ "getwindowfocus", "getwindowname" }, &focus);
        return focus == title;
    });
}

// The row's selection colour at a point of the screen.
bool selectedAt(QPoint at)
{
    const QRgb p = support::Desktop::screenshot().pixel(at);
    return qBlue(p) > qRed(p) + 60;
}

bool type(const QString& text)
{
    return support::Desktop::xdotool({ "type", "--delay", "20", text });
}

bool key(const QString& name)
{
    return support::Desktop::xdotool({ "key", name });
}

} // namespace

class EditorDesktopTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void aNewUserMakesImportsAndDeletesTests();

private:
    // A point of a window given in its content coordinates, below its menu bar.
    void clickContent(quint32 window, int contentHeight, int x, int y);
    void showMaintenance();
    // Clicks a row of the panel's test list until it shows as selected: a click made
    // before the list has its rows is lost.
    void selectPanelRow(int row);
    QByteArray index() const { return desktop->readData("testindex.txt"); }

    std::unique_ptr<support::Desktop> desktop;
    quint32 panel = 0;
    quint32 editor = 0;
};

void EditorDesktopTest::init()
{
    desktop = std::make_unique<support::Desktop>();
    // The data folder of a new user, as the first run leaves it; only the panel is put out
    // of the way of the editor, which opens at the top left on a desktop without a window
    // manager.
    desktop->writeData("testindex.txt", "Bridge Bids");
    desktop->writeData("torvane.txt",
        "#Window1Position 440,960\n#MyMode See\n#SpeakingRate 162\n#ThisInterval 300000\n#MyLaser False\n"
        "#MyShuffle False\n");
    QVERIFY(desktop->startProgram());
    panel = support::Desktop::findWindow(kPanel);
    QVERIFY(panel);
}

void EditorDesktopTest::cleanup()
{
    if (panel)
        support::Desktop::requestClose(panel);
    QCOMPARE(desktop->waitForExit(), 0);
    desktop.reset();
    panel = 0;
    editor = 0;
}

void EditorDesktopTest::clickContent(quint32 window, int contentHeight, int x, int y)
{
    const QRect g = support::Desktop::windowGeometry(window);
    QVERIFY(support::Desktop::click(window, x, g.height() - contentHeight + y));
}

void EditorDesktopTest::selectPanelRow(int row)
{
    const QRect g = support::Desktop::windowGeometry(panel);
    const QPoint at(g.x() + 100, g.bottom() + 1 - 323 + 43 + 18 * row);
    QVERIFY(waitFor([&] {
        clickContent(panel, 323, 100, 43 + 18 * row);
        return waitFor([&] { return selectedAt(at); }, 1000);
    }));
}

void EditorDesktopTest::showMaintenance()
{
    const QRect g = support::Desktop::windowGeometry(panel);
    const int windows = desktop->visibleWindowCount();
    // "Maintenance" is the third menu of the panel's bar.
    QVERIFY(support::Desktop::click(panel, 120, (g.height() - 323) / 2));
    QVERIFY(desktop->waitForMoreWindows(windows));
    QVERIFY(key("Down"));
    QVERIFY(key("Return"));
    editor = support::Desktop::findWindow(kEditor);
    QVERIFY(editor);
    QVERIFY(waitActive(kEditor));
}

void EditorDesktopTest::aNewUserMakesImportsAndDeletesTests()
{
    // A practice of the built-in test runs.
    selectPanelRow(0);
    clickContent(panel, 323, 60, 293);
    QVERIFY(waitFor(filmShown));

    // "Show Maintenance" ends it and shows the editor.
    showMaintenance();
    QVERIFY(waitFor([] { return !filmShown(); }));
    const QRect g = support::Desktop::windowGeometry(editor);
    QCOMPARE(g.width(), 465);
    QVERIFY(g.height() > 557);
    QThread::msleep(300);
    support::Desktop::saveScreenshot("editor-1-opened");

    // A name and three cards.
    clickContent(editor, 557, 165, 154);
    QVERIFY(type("Capitals"));
    const QStringList cards { "Capital of France?", "Paris", "Capital of Italy?", "Rome", "Capital of Spain?",
        "Madrid" };
    for (int i = 0; i < cards.size(); i += 2) {
        clickContent(editor, 557, 120, 410);
        QVERIFY(type(cards.at(i)));
        clickContent(editor, 557, 340, 410);
        QVERIFY(type(cards.at(i + 1)));
        clickContent(editor, 557, 72, 527);
    }
    QThread::msleep(300);
    support::Desktop::saveScreenshot("editor-2-cards");

    // The last card dragged to the top, with the mouse.
    const QRect now = support::Desktop::windowGeometry(editor);
    const int top = now.y() + now.height() - 557;
    const int x = now.x() + 120;
    QVERIFY(support::Desktop::xdotool({ "mousemove", QString::number(x), QString::number(top + 192 + 45) }));
    QVERIFY(support::Desktop::xdotool({ "mousedown", "1" }));
    for (int y = top + 192 + 40; y >= top + 194; y -= 4) {
        QVERIFY(support::Desktop::xdotool({ "mousemove", QString::number(x), QString::number(y) }));
        QThread::msleep(20);
    }
    QThread::msleep(200);
    QVERIFY(support::Desktop::xdotool({ "mouseup", "1" }));
    QThread::msleep(300);
    support::Desktop::saveScreenshot("editor-3-dragged");

    // Saved: the dragged card is the first line of the file, the test the last of the index.
    clickContent(editor, 557, 289, 155);
    QVERIFY(waitFor([this] { return !desktop->readData("Capitals.txt").isEmpty(); }));
    QCOMPARE(desktop->readData("Capitals.txt"),
        QByteArray("Capital of Spain?\tMadrid\nCapital of France?\tParis\nCapital of Italy?\tRome\n"));
    // The index is written after the test's file.
    QVERIFY(waitFor([this] { return index() == "Bridge Bids\nCapitals\n"; }));

    // Closed, the control panel lists it, and it is practised.
    QVERIFY(support::Desktop::requestClose(editor));
    QVERIFY(support::Desktop::waitForWindowGone(kEditor));
    selectPanelRow(1);
    clickContent(panel, 323, 60, 293);
    QVERIFY(waitFor(filmShown));
    QThread::msleep(300);
    support::Desktop::saveScreenshot("editor-4-practice");
    clickContent(panel, 323, 209, 293);
    QVERIFY(waitFor([] { return !filmShown(); }));

    // A UTF-8 text file imported through the open dialog.
    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/Phrases.txt");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Bonjour\tHello\r\nMerci\tThank you\r\nCaf\xC3\xA9\tCoffee\r\n");
    }
    showMaintenance();
    clickContent(editor, 557, 378, 25);
    QVERIFY(support::Desktop::findWindow("Select a Text file"));
    QVERIFY(waitActive("Select a Text file"));
    QThread::msleep(300);
    support::Desktop::saveScreenshot("editor-5-open-dialog");
    QVERIFY(type(path));
    QVERIFY(key("Return"));
    QVERIFY(support::Desktop::waitForWindowGone("Select a Text file"));
    QVERIFY(waitFor([this] { return index() == "Bridge Bids\nCapitals\nPhrases\n"; }));
    QCOMPARE(desktop->readData("Phrases.txt"), QByteArray("Bonjour\tHello\nMerci\tThank you\nCaf\xC3\xA9\tCoffee\n"));
    QThread::msleep(300);
    support::Desktop::saveScreenshot("editor-6-imported");

    // A test deleted: chosen, Delete Test, and OK in the confirmation (Cancel is its default).
    clickContent(editor, 557, 60, 62);
    clickContent(editor, 557, 204, 25);
    QVERIFY(support::Desktop::findWindow("Torvane"));
    QVERIFY(waitActive("Torvane"));
    QThread::msleep(300);
    support::Desktop::saveScreenshot("editor-7-confirm-delete");
    QVERIFY(key("Tab"));
    QVERIFY(key("space"));
    QVERIFY(waitFor([this] { return !QFile::exists(desktop->dataPath() + QStringLiteral("/Capitals.txt")); }));
    QVERIFY(waitFor([this] { return index() == "Bridge Bids\nPhrases\n"; }));
    QVERIFY(support::Desktop::requestClose(editor));
    QVERIFY(support::Desktop::waitForWindowGone(kEditor));
}

QTEST_MAIN(EditorDesktopTest)
#include "tst_editor.moc"

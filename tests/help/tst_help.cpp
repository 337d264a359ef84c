// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: its text and styles, its settings, its own menu bar.
#include "core/App.h"
#include "core/Window1.h"
#include "framework/Application.h"
#include "framework/TextArea.h"
#include "help/Help.h"
#include "help/MenuBar2.h"
#include "tests/support/Harness.h"
#include "tests/support/Windows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

namespace {

// Checks the help window from its text resource through to the application's quit, driving the
// real widgets in a started harness that is rebuilt for each test. The expected text comes from
// HelpText(), and the expected styling from a table of spans that is searched for in that text, so
// character offsets are worked out and not written down. Most tests open the window through the
// application's show action, then reach the window, its text edit and its menu bar through the
// global accessors. The span check relies on each phrase occurring once in the text, which the
// test of the text's shape establishes.
const QString kHelpTitle = QStringLiteral("Torvane Help");

// Held without the space that follows it: the blue span adds one space, while the selection tests
// select and copy exactly these characters.
const QString kOpening
    = QStringLiteral("Torvane was developed for users who want a software utility to test themselves on any topic.");

// The styled spans by their words, with their colours; everything else is plain black.
const QList<QPair<QString, QColor>> kSpans {
    { kOpening + QLatin1Char(' '), QColor(0, 0, 255) },
    { QStringLiteral("Torvane supports Questions and Answers in many languages, including Spanish, Polish, French, "
                     "Afrikaans, German, Greek, Russian, Hebrew, Japanese and Korean."),
        QColor(255, 0, 0) },
    { QStringLiteral("Torvane Control Panel:"), QColor(0, 0, 255) },
    { QStringLiteral("the word \"Shuffle\" flashes on the Control Panel when the questions are shuffled"),
        QColor(255, 0, 0) },
    { QStringLiteral("Torvane Menu Item:"), QColor(0, 0, 255) },
    { QStringLiteral("Torvane Maintenance Window:"), QColor(0, 0, 255) },
    { QStringLiteral("Miscellaneous:"), QColor(0, 0, 255) },
};

// Where the document's styles differ from the seven spans bold in their colours and
// everything else plain black; empty when they match.
QString styleFault(const QTextDocument* doc)
{
    // Offsets in this string serve as document positions as well, because a carriage return takes
    // one character here and a block boundary takes one position in the document.
    const QString text = HelpText();
    // Starts as invalid colours, and invalid stands for "plain"; the loop below gives a valid
    // colour to the characters inside a span.
    QList<QColor> expected(text.size());
    qsizetype spanChars = 0;
    for (const auto& [words, color] : kSpans) {
        // Takes the first occurrence, so a phrase that appeared twice would have its colour
        // expected at the earlier place.
        const auto at = text.indexOf(words);
        if (at < 0)
            return QStringLiteral("not found: ") + words;
        spanChars += words.size();
        for (qsizetype i = at; i < at + words.size(); ++i)
            expected[i] = color;
    }
    qsizetype styled = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat format = f.charFormat();
            const bool bold = format.fontWeight() == QFont::Bold;
            // A fragment without a foreground of its own counts as black, the same as one that
            // sets black explicitly.
            const QColor color
                = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor(0, 0, 0);
            for (int i = f.position(); i < f.position() + f.length(); ++i) {
                // value() gives an invalid colour past the end of the list, so surplus document
                // text is expected to be plain instead of causing an out-of-range access.
                const QColor want = expected.value(i);
                styled += want.isValid() ? 1 : 0;
                if (bold != want.isValid() || color != (want.isValid() ? want : QColor(0, 0, 0)))
                    return QStringLiteral("at %1: %2").arg(i).arg(text.mid(i, 30));
            }
        }
    }
    // The loop visits just the characters the document has, so missing text passes unnoticed until
    // this count. An empty document, for example, has no fragments and ends here as "0 styled
    // characters". No span contains a line break, so block boundaries take nothing from the count.
    return styled == spanChars ? QString() : QStringLiteral("%1 styled characters").arg(styled);
}

// The parameter needs the word "class" because the function Help() hides the type of the same
// name. The result is null if the area's widget is not a QTextEdit.
QTextEdit* editOf(class Help* help)
{
    return qobject_cast<QTextEdit*>(help->TextArea1()->widget());
}

} // namespace

class HelpTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each of the test slots, so no test sees
    // windows or settings left by another.
    void init();
    void cleanup();
    void theTextHasItsShape();
    void theSevenSpansAreTheOnlyStyledText();
    void windowMatchesItsTable();
    void showHelpTwiceLeavesOneWindowAndAClosedOneComesBackFresh();
    void theTextCanBeReadAndCopiedButNotChanged();
    void theSelectionIsHiddenWhileTheWindowIsInactive();
    void menuBar2MatchesItsTable();
    void menusShowCtrlShortcuts();
    void quitClosesEveryWindowFirst();

private:
    // Owns the running program's surroundings for one test; it is empty between cleanup() and the
    // next init().
    std::unique_ptr<support::Harness> h;
};

void HelpTest::init()
{
    h = std::make_unique<support::Harness>();
    h->start();
}

void HelpTest::cleanup()
{
    h.reset();
}

void HelpTest::theTextHasItsShape()
{
    QFile resource(QStringLiteral(":/Help.txt"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray bytes = resource.readAll();
    for (char c : bytes)
        QVERIFY2(c == '\r' || (c >= 0x20 && c < 0x7f), "plain ASCII, CR the only control character");
    const QString text = HelpText();
    // With the bytes known to be ASCII, the Latin-1 conversion is one character per byte and
    // nothing can be lost in it.
    QCOMPARE(text, QString::fromLatin1(bytes));
    // Fifteen blocks have 14 gaps of two returns, which makes 28, and the four headings add one
    // each: 32.
    QCOMPARE(text.count(QLatin1Char('\r')), 32);
    QVERIFY(!text.contains(QLatin1Char('\n')));
    QVERIFY(!text.endsWith(QLatin1Char('\r')));
    QCOMPARE(text.count(QStringLiteral("Torvane")), 11);

    // Fifteen blocks, one empty line between two; a heading stands on its own line,
    // ends with a colon and has its first paragraph right below it.
    const QStringList blocks = text.split(QStringLiteral("\r\r"));
    QCOMPARE(blocks.size(), 15);
    // Keys count blocks from 1, so heading 2 is blocks[1]; the loop adds 1 to its index before
    // looking up.
    const QMap<int, QString> headings { { 2, "Torvane Control Panel:" }, { 5, "Torvane Menu Item:" },
        { 6, "Torvane Maintenance Window:" }, { 11, "Miscellaneous:" } };
    for (int i = 0; i < blocks.size(); ++i) {
        const QStringList lines = blocks[i].split(QLatin1Char('\r'));
        // Three returns in a row would leave one at the start of the next block, whose first line
        // would then be empty.
        QVERIFY2(!lines.first().isEmpty(), qPrintable(QString::number(i + 1)));
        if (headings.contains(i + 1)) {
            QCOMPARE(lines.size(), 2);
            QCOMPARE(lines[0], headings[i + 1]);
            QVERIFY(!lines[1].isEmpty());
        } else {
            QCOMPARE(lines.size(), 1);
            QVERIFY2(!lines[0].endsWith(QLatin1Char(':')), qPrintable(lines[0]));
        }
    }
    // Two spaces follow the opening sentence: the first belongs to the blue span, the second is
    // plain.
    QVERIFY(blocks[0].startsWith(kOpening + QStringLiteral("  ")));
    QVERIFY(blocks[0].endsWith(kSpans[1].first));
    QCOMPARE(blocks[14], QStringLiteral("To print this information, use the File > Print Help menu item."));

    // The phrases each block is written around, word for word.
    const QList<QPair<int, QStringList>> phrases {
        { 1, { "(0 to 30 minutes)" } },
        { 2, { "\"Laser\"", "\"Sh\" (Shuffle)" } },
        { 3,
            { "\"Start\"", "(" + kSpans[3].first + ")", "\"Cursor Right\"", "\"Cursor Left\"", "\"Cursor Down\"",
                "\"Stop\"" } },
        { 4, { "\"Start\"" } },
        { 5, { "\"Ask me again in 5 minutes\"", "\"Quit Torvane\"" } },
        { 7, { "(15 characters maximum)", "\"Add Q/A\"", "\"Save Test\"", "10" } },
        { 8, { "\"Tests\"", "\"Update Q/A\"", "\"Delete Q/A\"" } },
        { 9, { "\".txt\"", "\"Load Test File\"", "UTF-8" } },
        { 10, { "\"Tests\"" } },
        { 13, { "\"Bridge Bids\"" } },
    };
    for (const auto& [block, words] : phrases) {
        for (const QString& w : words)
            QVERIFY2(blocks[block - 1].contains(w), qPrintable(QStringLiteral("block %1: %2").arg(block).arg(w)));
    }
    // Every span is found exactly once, so the styling cannot land elsewhere.
    for (const auto& span : kSpans)
        QCOMPARE(text.count(span.first), 1);
}

void HelpTest::theSevenSpansAreTheOnlyStyledText()
{
    App()->_HelpShow_Action();
    const QString fault = styleFault(editOf(Help())->document());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The text area's own style: the system font, black, not bold.
    fw::TextArea* area = Help()->TextArea1();
    QCOMPARE(area->TextFont(), QStringLiteral("System"));
    // The area's own style is separate from the character formats that styleFault() reads, so bold
    // spans must not turn this on.
    QVERIFY(!area->Bold());
    QCOMPARE(editOf(Help())->palette().color(QPalette::Text), QColor(0, 0, 0));
}

void HelpTest::windowMatchesItsTable()
{
    App()->_HelpShow_Action();
    class Help* help = Help();
    QCOMPARE(help->Title(), QStringLiteral("Torvane Help"));
    QCOMPARE(help->contentWidget()->size(), QSize(350, 348));
    QVERIFY(help->Visible());
    // Fixed size, a close button, no minimise or zoom.
    QWidget* top = help->widget();
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(top->minimumSize(), top->maximumSize());
    const Qt::WindowFlags flags = top->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(help->MenuBar(), static_cast<fw::MenuBar*>(MenuBar2()));

    fw::TextArea* area = help->TextArea1();
    QCOMPARE(area->Name(), QStringLiteral("TextArea1"));
    // The area leaves 20 at the right (350 - 20 - 310) and 20 at the bottom (348 - 19 - 309). The
    // next check asks the same of the widget itself, so the stored numbers and the real geometry
    // cannot drift apart.
    QCOMPARE(QRect(area->Left(), area->Top(), area->Width(), area->Height()), QRect(20, 19, 310, 309));
    QCOMPARE(area->widget()->geometry(), QRect(20, 19, 310, 309));
    QVERIFY(area->ReadOnly());
    QVERIFY(area->Styled());
    QVERIFY(area->TabStop());
    QVERIFY(area->AutomaticallyCheckSpelling());
    QCOMPARE(area->Text(), HelpText());
    QTextEdit* edit = editOf(help);
    QCOMPARE(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(edit->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
    QVERIFY(edit->lineWrapMode() == QTextEdit::WidgetWidth);
    // Opened with nothing selected and the insertion point before the first character.
    QCOMPARE(area->SelStart(), 0);
    QCOMPARE(area->SelLength(), 0);
    QCOMPARE(edit->textCursor().position(), 0);
    QCOMPARE(edit->verticalScrollBar()->value(), 0);
    // The text is longer than the area: it scrolls.
    QVERIFY(edit->verticalScrollBar()->maximum() > 0);
    // Spell checking never marks a read-only area.
    QVERIFY(!area->checkingSpelling());
    // Marks laid over the text, as a syntax highlighter makes them, are kept in each block's
    // layout and not in the document's character formats, so styleFault() would not see them.
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
        QVERIFY2(b.layout()->formats().isEmpty(), qPrintable(b.text().left(30)));
}

void HelpTest::showHelpTwiceLeavesOneWindowAndAClosedOneComesBackFresh()
{
    QAction* show = support::menuAction(Window1(), "HelpShow");
    QVERIFY(show);
    show->trigger();
    class Help* first = Help();
    show->trigger();
    // The same object must come back: a second show raises no second window and, as the count
    // below tells, adds no further menus to the shared bar.
    QCOMPARE(Help(), first);
    QCOMPARE(support::windowsTitled(kHelpTitle, true), 1);
    QCOMPARE(MenuBar2()->Count(), 2);

    // A closed window is gone; the next one has the text and styles afresh, on the same menu bar.
    first->TextArea1()->setText(QStringLiteral("changed"));
    first->Close();
    // The window stops being live at once, but its object must outlast Close(): this call and the
    // QPointer below still use it.
    QVERIFY(!first->isLive());
    QCOMPARE(support::windowsTitled(kHelpTitle, true), 0);
    QPointer<class Help> gone(first);
    // Waits with the event loop running, since the deletion comes later than the close.
    QTRY_VERIFY(gone.isNull());
    // Taken before the window is shown again, to prove that the bar outlives the window it was
    // attached to.
    fw::MenuBar* bar = MenuBar2();
    show->trigger();
    // (The new window may sit where the old one was: compare by what it holds.)
    QVERIFY(Help()->isLive());
    QCOMPARE(Help()->TextArea1()->Text(), HelpText());
    QCOMPARE(Help()->MenuBar(), bar);
    QCOMPARE(MenuBar2()->Count(), 2);
    const QString fault = styleFault(editOf(Help())->document());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void HelpTest::theTextCanBeReadAndCopiedButNotChanged()
{
    App()->_HelpShow_Action();
    class Help* help = Help();
    QTextEdit* edit = editOf(help);
    edit->setFocus();
    // Focus arrives through the event loop, so the test waits for it before it looks at the Edit
    // items and sends keys.
    QTRY_VERIFY(edit->hasFocus());

    // Only Copy and Select All apply to read-only text.
    for (const char* item : { "EditUndo", "EditCut", "EditPaste", "EditClear" })
        QVERIFY2(!support::menuAction(help, item)->isEnabled(), item);
    for (const char* item : { "EditCopy", "EditSelectAll" })
        QVERIFY2(support::menuAction(help, item)->isEnabled(), item);

    // Typing, deleting and pasting change nothing.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClicks(edit, QStringLiteral("typed"));
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keySequence(edit, QKeySequence::Paste);
    for (const char* item : { "EditPaste", "EditCut", "EditClear", "EditUndo" })
        support::menuAction(help, item)->trigger();
    // The clipboard holds "pasted" and the keys spelled "typed", so any edit that got through
    // would show up in this comparison.
    QCOMPARE(help->TextArea1()->Text(), HelpText());
    // Undo finds nothing to take back: the styles stay.
    QTest::keySequence(edit, QKeySequence::Undo);
    // If applying the styles could be undone, the text would still be equal after Undo; only the
    // formats would tell.
    const QString fault = styleFault(edit->document());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // The keys move the insertion point and select; Copy takes the selection.
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    // One Shift+Right for each character, starting from position 0 where Ctrl+Home put the
    // insertion point.
    for (qsizetype i = 0; i < kOpening.size(); ++i)
        QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(help->TextArea1()->SelLength(), kOpening.size());
    support::menuAction(help, "EditCopy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), kOpening);

    // Select All from the menu, then the keyboard's copy.
    support::menuAction(help, "EditSelectAll")->trigger();
    QCOMPARE(help->TextArea1()->SelLength(), HelpText().size());
    // Emptied first so that the text left by the menu's Copy cannot be taken for the result of the
    // keyboard's.
    QApplication::clipboard()->clear();
    QTest::keySequence(edit, QKeySequence::Copy);
    // Line breaks reach the clipboard as line feeds, while the help text uses carriage returns.
    // replace() works in place, hence the copy of the string.
    QCOMPARE(QApplication::clipboard()->text(), QString(HelpText()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void HelpTest::theSelectionIsHiddenWhileTheWindowIsInactive()
{
    App()->_HelpShow_Action();
    class Help* help = Help();
    QTextEdit* edit = editOf(help);
    QWidget* window = edit->window();
    window->activateWindow();
    // Activation is up to the window system and may take a few turns of the event loop.
    QTRY_VERIFY(window->isActiveWindow());
    help->TextArea1()->setSelStart(0);
    help->TextArea1()->setSelLength(int(kOpening.size()));
    // Read from the Active group by name, so the colour searched for stays the same when the
    // window becomes inactive.
    const QColor highlight = edit->palette().color(QPalette::Active, QPalette::Highlight);
    // Pixels of the selection's background in the text area as drawn now.
    auto selected = [&] {
        // Grabbing the viewport draws it anew, so each call reflects the state at that moment.
        const QImage image = edit->viewport()->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            // Counts exact matches, which leaves out the glyphs and their blended edges; the
            // checks therefore ask for more than 100 pixels and not for a precise number.
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == highlight ? 1 : 0;
        }
        return n;
    };
    QVERIFY(selected() > 100);

    // Another window active: nothing shows as selected, and the selection is kept.
    QWidget* panel = Window1()->widget();
    panel->activateWindow();
    QTRY_VERIFY(panel->isActiveWindow());
    QVERIFY(!window->isActiveWindow());
    QTRY_COMPARE(selected(), 0);
    QCOMPARE(help->TextArea1()->SelStart(), 0);
    // The selection must be hidden by the drawing alone: clearing it would also give zero pixels
    // above, but would fail here.
    QCOMPARE(help->TextArea1()->SelLength(), kOpening.size());

    // Back in front: the same selection shows and copies.
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    QTRY_VERIFY(selected() > 100);
    QCOMPARE(help->TextArea1()->SelLength(), kOpening.size());
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    support::menuAction(help, "EditCopy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), kOpening);
}

void HelpTest::menuBar2MatchesItsTable()
{
    // One expected menu item; within each menu the rows stand in the order of its items, which the
    // check below depends on.
    struct Row
    {
        const char* menu;
        const char* name;
        const char* text;
        const char* shortcut;
    };
    const Row rows[] = {
        { "FileMenu", "FilePrintHelp", "Print Help", "Cmd+P" },
        { "FileMenu", "FileQuit", "&Quit", "Cmd+Q" },
        { "EditMenu", "EditUndo", "&Undo", "Cmd+Z" },
        { "EditMenu", "EditSeparator1", "-", "" },
        { "EditMenu", "EditCut", "Cu&t", "Cmd+X" },
        { "EditMenu", "EditCopy", "&Copy", "Cmd+C" },
        { "EditMenu", "EditPaste", "&Paste", "Cmd+V" },
        { "EditMenu", "EditClear", "&Delete", "" },
        { "EditMenu", "EditSeparator2", "-", "" },
        { "EditMenu", "EditSelectAll", "Select &All", "Cmd+A" },
    };
    fw::MenuBar* bar = MenuBar2();
    QCOMPARE(bar, MenuBar2());
    QCOMPARE(bar->Count(), 2);
    QCOMPARE(bar->Item(0)->Name(), QStringLiteral("FileMenu"));
    QCOMPARE(bar->Item(0)->Text(), QStringLiteral("&File"));
    QCOMPARE(bar->Item(1)->Name(), QStringLiteral("EditMenu"));
    QCOMPARE(bar->Item(1)->Text(), QStringLiteral("&Edit"));
    // Next item position for each menu. A menu's first use inserts 0, so FilePrintHelp is looked
    // up at 0 and FileQuit at 1, then EditUndo at 0 again in its own menu.
    QMap<QString, int> index;
    for (const Row& row : rows) {
        fw::MenuItem* menu = bar->Child(QString::fromLatin1(row.menu));
        QVERIFY(menu->AutoEnable());
        QVERIFY(menu->KeyboardShortcut().isEmpty());
        fw::MenuItem* item = menu->Item(index[QString::fromLatin1(row.menu)]++);
        QVERIFY2(item, row.name);
        QCOMPARE(item->Name(), QString::fromLatin1(row.name));
        QCOMPARE(item->Text(), QString::fromLatin1(row.text));
        QCOMPARE(item->KeyboardShortcut(), QString::fromLatin1(row.shortcut));
        QVERIFY(item->AutoEnable());
        QCOMPARE(item->isQuitItem(), QByteArray(row.name) == "FileQuit");
    }
    // The rows cannot reveal extra items after the last one, so the counts close the table: 2 and
    // 8 for its ten rows.
    QCOMPARE(bar->Child(QStringLiteral("FileMenu"))->Count(), 2);
    QCOMPARE(bar->Child(QStringLiteral("EditMenu"))->Count(), 8);

    // The window's accessors find the items in its own menu bar.
    App()->_HelpShow_Action();
    class Help* help = Help();
    // Compares pointers: the accessor must give the very item in the shared bar, not an equal one.
    QCOMPARE(help->FilePrintHelp(), bar->find(QStringLiteral("FilePrintHelp")));
    QVERIFY(help->FileQuit());
    QCOMPARE(help->EditSeparator1()->Text(), QStringLiteral("-"));
    QCOMPARE(help->EditSelectAll()->KeyboardShortcut(), QStringLiteral("Cmd+A"));
}

void HelpTest::menusShowCtrlShortcuts()
{
    App()->_HelpShow_Action();
    auto* bar = Help()->widget()->findChild<QMenuBar*>();
    QVERIFY(bar);
    // File and Edit only: the main menu bar's other menus are not there.
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList { "&File", "&Edit" }));
    // "Cmd" in the item's own shortcut text has to become Ctrl in the Qt action; an empty string
    // means no shortcut.
    const QList<QPair<const char*, QString>> shortcuts { { "FilePrintHelp", "Ctrl+P" }, { "FileQuit", "Ctrl+Q" },
        { "EditUndo", "Ctrl+Z" }, { "EditCut", "Ctrl+X" }, { "EditCopy", "Ctrl+C" }, { "EditPaste", "Ctrl+V" },
        { "EditClear", "" }, { "EditSelectAll", "Ctrl+A" } };
    for (const auto& [name, keys] : shortcuts)
        QCOMPARE(support::menuAction(Help(), name)->shortcut().toString(QKeySequence::PortableText), keys);
    QStringList edit;
    // Separators are written as "-" so that their places in the Edit menu are compared along with
    // the items' texts.
    for (QAction* a : bar->actions()[1]->menu()->actions())
        edit << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(edit, (QStringList { "&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All" }));
}

void HelpTest::quitClosesEveryWindowFirst()
{
    App()->_HelpShow_Action();
    class Help* help = Help();
    class Window1* panel = Window1();
    // The file must be absent beforehand, or its content at the end would not prove that quitting
    // wrote it.
    QVERIFY(!QFile::exists(h->config.dataPath() + QStringLiteral("/torvane.txt")));
    support::menuAction(help, "FileQuit")->trigger();
    // The request is read back as a flag, so the test can go on to inspect the windows after the
    // quit.
    QVERIFY(fw::quitRequested());
    QVERIFY(!help->isLive());
    // The control panel closed as it does when the user closes it: the settings are saved.
    QVERIFY(!panel->isLive());
    QVERIFY(h->config.readData(QStringLiteral("torvane.txt")).contains("#Window1Position"));
}

// Supplies main() with a QApplication and runs the slots; the moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(HelpTest)
#include "tst_help.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/CheckBox.h"
#include "framework/GroupBox.h"
#include "framework/Label.h"
#include "framework/Line.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/RadioButton.h"
#include "framework/Runtime.h"
#include "framework/Slider.h"
#include "framework/TextArea.h"
#include "framework/TextField.h"
#include "framework/Window.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

namespace {

// A window made the way the program's windows are: every control gets its settings
// first, and its handlers after.
class ControlsWindow : public fw::Window
{
public:
    // These pointers stay null until CreateControls() runs. They belong to one window, and
    // cleanup() destroys every window after each test, so take them afresh from controlsWindow()
    // and never keep one from test to test.
    fw::Listbox* list = nullptr;
    fw::Listbox* store = nullptr;
    fw::GroupBox* box = nullptr;
    fw::RadioButton* see = nullptr;
    fw::RadioButton* hear = nullptr;
    fw::CheckBox* check = nullptr;
    fw::Slider* slider = nullptr;
    fw::PushButton* start = nullptr;
    fw::PushButton* stop = nullptr;
    fw::Label* label = nullptr;
    fw::TextField* field = nullptr;
    fw::TextArea* area = nullptr;
    fw::Line* line = nullptr;
    // Handlers append one name per event, in the order raised. Tests compare the whole list, so a
    // surplus event fails them just as a missing or misplaced one does.
    QStringList events;

protected:
    // The width of 465 matters beyond looks: the store list starts at x = 497 and so falls outside
    // the content area, which listboxManyRows() depends on.
    void Layout() override
    {
        setTitle(QStringLiteral("Controls"));
        setWidth(465);
        setHeight(557);
        setResizeable(false);
    }

    void CreateControls() override
    {
        list = new fw::Listbox(this, QStringLiteral("List"));
        list->setBounds(20, 192, 425, 98);
        list->setColumnCount(2);
        list->setColumnWidths(QStringLiteral("50%, 50%"));
        list->setGridLinesHorizontal(2);
        list->setGridLinesVertical(2);
        list->setTabIndex(0);

        store = new fw::Listbox(this, QStringLiteral("Store"));
        // 497 lies to the right of the window's 465, so this list is never seen. Moving it inside,
        // or widening the window, would break the visibility check in listboxManyRows().
        store->setBounds(497, 2, 562, 547);
        store->setColumnCount(2);
        store->setTabStop(false);
        // A carriage return parts the rows and a tab the cells, giving q1|a1 and q2|a2. The column
        // count is set before this, because a list of one column keeps just the first cell of each
        // row.
        store->setInitialValue(QStringLiteral("q1\ta1\rq2\ta2"));

        box = new fw::GroupBox(this, QStringLiteral("Box"));
        box->setBounds(166, 19, 80, 76);
        box->setCaption(QStringLiteral("Mode"));
        box->setBold(true);
        see = new fw::RadioButton(this, QStringLiteral("See"));
        // The container does not change the coordinates a caller uses: bounds stay relative to the
        // window. The button at (172, 37) in a box at (166, 19) ends up at (6, 18) inside the
        // box's widget.
        see->setContainer(box);
        see->setBounds(172, 37, 51, 20);
        see->setCaption(QStringLiteral("See"));
        see->setValue(true);
        hear = new fw::RadioButton(this, QStringLiteral("Hear"));
        hear->setContainer(box);
        hear->setBounds(172, 59, 61, 32);
        hear->setCaption(QStringLiteral("See/Hear"));

        check = new fw::CheckBox(this, QStringLiteral("Check"));
        check->setBounds(215, 102, 38, 20);
        check->setCaption(QStringLiteral("Sh"));
        check->setValue(true);

        slider = new fw::Slider(this, QStringLiteral("Slider"));
        slider->setBounds(20, 100, 229, 16);
        // setValue() clamps to the range, so both limits are set before the value of 300000.
        slider->setMinimum(200);
        slider->setMaximum(1800000);
        slider->setValue(300000);
        slider->setLineStep(1);
        // sliderByTheUser() expects Page Up to move the slider by exactly this one unit, from
        // 300000 to 300001.
        slider->setPageStep(1);
        slider->setLiveScroll(true);

        start = new fw::PushButton(this, QStringLiteral("Start"));
        start->setBounds(20, 517, 102, 20);
        start->setCaption(QStringLiteral("Start"));
        // The only button that starts as the default. pushButtonDefaultAndCancel() later hands the
        // role to the other one.
        start->setDefault(true);
        stop = new fw::PushButton(this, QStringLiteral("Stop"));
        stop->setBounds(176, 517, 102, 20);
        stop->setCaption(QStringLiteral("Stop"));

        label = new fw::Label(this, QStringLiteral("Label"));
        label->setBounds(20, 149, 93, 20);
        label->setText(QStringLiteral("Shuffle"));
        // 2 centres the text here and in the field's setAlignment() below; the tests check both
        // for Qt::AlignHCenter.
        label->setTextAlign(2);

        field = new fw::TextField(this, QStringLiteral("Field"));
        field->setBounds(99, 143, 133, 22);
        // The text field tests are worked out for 15 characters. Changing the limit means
        // recounting their strings and expected results.
        field->setLimitText(15);
        field->setAlignment(2);
        field->setTabIndex(9);

        area = new fw::TextArea(this, QStringLiteral("Area"));
        area->setBounds(20, 319, 203, 182);
        area->setMultiline(true);
        area->setText(QStringLiteral("first"));
        area->setTabIndex(11);

        line = new fw::Line(this, QStringLiteral("Line"));
        // The two ends differ by 284 across and 2 down. Both end pixels count, so the line's
        // bounds come out as 285 by 3.
        line->setX1(153);
        line->setY1(49);
        line->setX2(437);
        line->setY2(51);

        // Connected last, so whatever the settings above raise goes unrecorded here, and the log
        // starts with what happens after the window is built. The box, label, field and line have
        // no handler: typing in the field, for one, leaves no entry.
        auto log = [this](const QString& what) { events << what; };
        connect(list, &fw::Listbox::Change, this, [log] { log(QStringLiteral("list.change")); });
        connect(store, &fw::Listbox::Change, this, [log] { log(QStringLiteral("store.change")); });
        connect(see, &fw::RadioButton::Action, this, [log] { log(QStringLiteral("see.action")); });
        connect(hear, &fw::RadioButton::Action, this, [log] { log(QStringLiteral("hear.action")); });
        connect(check, &fw::CheckBox::Action, this, [log] { log(QStringLiteral("check.action")); });
        connect(slider, &fw::Slider::ValueChanged, this, [log] { log(QStringLiteral("slider.changed")); });
        connect(start, &fw::PushButton::Action, this, [log] { log(QStringLiteral("start.action")); });
        connect(stop, &fw::PushButton::Action, this, [log] { log(QStringLiteral("stop.action")); });
        connect(area, &fw::TextArea::TextChange, this, [log] { log(QStringLiteral("area.change")); });
    }
};

// A QPointer turns null by itself when the window object is deleted, so it does not dangle between
// one test's window and the next.
QPointer<ControlsWindow> g_window;

ControlsWindow* controlsWindow()
{
    return fw::liveWindow(g_window);
}

// The cast gives null for any other widget class, and callers use the result at once, so these
// helpers hold only as long as a Listbox is built on a QTableView.
QTableView* viewOf(fw::Listbox* list)
{
    return qobject_cast<QTableView*>(list->widget());
}

// visualRect() answers in viewport coordinates, which is why the click goes to the viewport and
// not to the view itself. The row must be scrolled into sight, and the click always lands in
// column 0.
void clickRow(fw::Listbox* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTableView* view = viewOf(list);
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
}

// Joins the first two cells of each row with a bar, so a whole list compares in one step: cells
// "one" and "eins" read "one|eins". A missing second cell reads as empty and gives "q|". It asks
// the Listbox, not the view's model, so it does not show whether the view has caught up.
QStringList rowsOf(const fw::Listbox* list)
{
    QStringList rows;
    for (int r = 0; r < list->ListCount(); ++r)
        rows << list->Cell(r, 0) + QLatin1Char('|') + list->Cell(r, 1);
    return rows;
}

} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after every one. A
// slot whose name ends in _data runs first and supplies rows; the test of the same name then runs
// once per row, each time with a new window.
class TestControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { fw::RuntimeInitExternalClasses(); }

    // The mouse, focus and geometry tests need a window that is really on screen, so this waits
    // for exposure and then lets pending events settle. If the wait fails, Qt Test does not run
    // the test itself.
    void init()
    {
        ControlsWindow* w = controlsWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w->widget()));
        QCoreApplication::processEvents();
    }

    // Qt Test calls this after a failed test too, so no events, rows or focus leak into the next
    // one.
    void cleanup() { fw::destroyAllWindows(); }

    void initialSettingsRaiseNothing()
    {
        ControlsWindow* w = controlsWindow();
        // A second round of event handling gives anything still queued by the settings a chance to
        // reach the log before it is compared.
        QCoreApplication::processEvents();
        QCOMPARE(w->events, QStringList());
        // The values show that the settings did take effect, so the empty log above cannot come
        // from settings that were ignored.
        QVERIFY(w->see->Value());
        QVERIFY(!w->hear->Value());
        QVERIFY(w->check->Value());
        QCOMPARE(w->slider->Value(), 300000);
        QCOMPARE(w->store->ListCount(), 2);
        QCOMPARE(w->area->Text(), QStringLiteral("first"));
        QVERIFY(w->start->Default());
        QVERIFY(!w->stop->Default());
    }

    void listboxRows()
    {
        fw::Listbox* list = controlsWindow()->list;
        // An empty list answers -1. After AddRow() LastIndex() is the new row, which is why the
        // second cell is always filled through it.
        QCOMPARE(list->LastIndex(), -1);
        list->AddRow(QStringLiteral("one"));
        list->setCell(list->LastIndex(), 1, QStringLiteral("eins"));
        list->AddRow(QStringLiteral("zwei – 2 😀"));
        list->setCell(list->LastIndex(), 1, QStringLiteral("two"));
        // A row without text is still a row and counts in LastIndex() and ListCount().
        list->AddRow(QString());
        QCOMPARE(list->LastIndex(), 2);
        QCOMPARE(list->ListCount(), 3);
        QCOMPARE(rowsOf(list), QStringList({ "one|eins", "zwei – 2 😀|two", "|" }));

        // Overwriting cells over and over leaves the others intact.
        for (int i = 0; i < 20000; ++i)
            list->setCell(0, 1, QString::number(i).repeated(8));
        // The last pass wrote 19999 eight times over, 40 characters. The neighbouring row must not
        // have been touched by the 20000 writes.
        QCOMPARE(list->Cell(0, 1), QStringLiteral("19999").repeated(8));
        QCOMPARE(list->Cell(1, 0), QStringLiteral("zwei – 2 😀"));

        list->RemoveRow(0);
        QCOMPARE(rowsOf(list), QStringList({ "zwei – 2 😀|two", "|" }));
        // Reading outside the list gives an empty string, whether the row (5 of 2) or the column
        // (2, where the last is 1) is too high. Writing there does nothing and adds no row.
        QCOMPARE(list->Cell(5, 0), QString());
        QCOMPARE(list->Cell(0, 2), QString());
        list->setCell(5, 0, QStringLiteral("ignored"));
        QCOMPARE(list->ListCount(), 2);

        list->DeleteAllRows();
        QCOMPARE(list->ListCount(), 0);
        QCOMPARE(list->LastIndex(), -1);
        // The view's model is checked only after events have run, so it need not follow
        // DeleteAllRows() at once.
        QCoreApplication::processEvents();
        QCOMPARE(viewOf(list)->model()->rowCount(), 0);
    }

    void listboxCompaction_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("one_byte_cells") << QStringLiteral("a") << QStringLiteral(" ");
        QTest::newRow("one_byte_beside_empty") << QString() << QStringLiteral("x");
        // In UTF-8 these rows take two, three and four bytes a character. The paired texts differ
        // in byte length, so a wrong offset or length would show up in the cells beside them.
        QTest::newRow("two_byte_characters") << QStringLiteral("é") << QStringLiteral("ßü");
        QTest::newRow("three_byte_characters") << QStringLiteral("€") << QStringLiteral("a–b");
        QTest::newRow("four_byte_characters") << QStringLiteral("😀") << QStringLiteral("x𝄞");
        // A decoder that took U+FEFF at the start of a cell for a byte order mark would drop it;
        // here it must come back as text.
        QTest::newRow("leading_feff_is_text") << QStringLiteral("\uFEFF") << QStringLiteral("\uFEFFq");
        QTest::newRow("larger_than_a_chunk") << QString(70000, QLatin1Char('L')) << QStringLiteral("z");
    }

    // Replaced and removed cells leave garbage behind until the list rewrites its store;
    // every live cell must come through each rewrite byte for byte.
    void listboxCompaction()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        fw::Listbox* list = controlsWindow()->list;
        // Large enough to outweigh the rest in every data row. The biggest case holds twice 70000
        // and 1 characters plus "b", 140003 in all, against 300000 here.
        const QString filler(300000, QLatin1Char('f'));
        list->AddRow(filler);
        list->AddRow(first);
        list->setCell(1, 1, second);
        list->AddRow(QStringLiteral("b"));
        list->AddRow(second);
        list->setCell(3, 1, first);
        // These are rows 1 to 3, which must come through unchanged. Row 0 is the one being
        // rewritten and is compared separately.
        const QStringList expected { first + QLatin1Char('|') + second, "b|", second + QLatin1Char('|') + first };

        // Replacing the large cell makes it garbage, more than all live text together.
        list->setCell(0, 0, QStringLiteral("g"));
        QCOMPARE(rowsOf(list).mid(1), expected);
        QCOMPARE(list->Cell(0, 0), QStringLiteral("g"));

        // So does removing a row that holds one; cells written after a rewrite land well too.
        list->AddRow(filler);
        // Rows 0 to 3 were there already, so the filler just added is row 4.
        list->RemoveRow(4);
        list->setCell(0, 1, QStringLiteral("h"));
        QCOMPARE(rowsOf(list), QStringList { "g|h" } + expected);

        // Row 2 is "b|". Filling its empty cell and emptying it again makes garbage in the middle
        // of the list and leaves the same text, so once row 0 is gone the rows equal the expected
        // list exactly.
        list->setCell(2, 1, filler);
        list->setCell(2, 1, QString());
        list->RemoveRow(0);
        QCOMPARE(rowsOf(list), expected);
    }

    void listboxChange()
    {
        ControlsWindow* w = controlsWindow();
        fw::Listbox* list = w->list;
        for (const char* row : { "a", "b", "c", "d" })
            list->AddRow(QString::fromLatin1(row));
        // Made after the rows are added, so its count starts from the first selection below.
        QSignalSpy change(list, &fw::Listbox::Change);

        list->setListIndex(2);
        QCOMPARE(change.count(), 1);
        QCOMPARE(list->ListIndex(), 2);
        QCOMPARE(list->Text(), QStringLiteral("c"));
        // Selecting the row that is already selected raises nothing.
        list->setListIndex(2);
        QCOMPARE(change.count(), 1);

        // A row removed above the selection moves it; the selected row itself goes away.
        list->RemoveRow(0);
        // The selection is still on "c", yet Change is raised because its index went from 2 to 1.
        // InsertRow() and a drag move the index without raising it.
        QCOMPARE(change.count(), 2);
        QCOMPARE(list->ListIndex(), 1);
        QCOMPARE(list->Text(), QStringLiteral("c"));
        // Row 1 is now "c" itself. Removing it leaves index -1 and empty text, with one more
        // Change.
        list->RemoveRow(1);
        QCOMPARE(change.count(), 3);
        QCOMPARE(list->ListIndex(), -1);
        QCOMPARE(list->Text(), QString());

        // By the user: one Change per click, the click reported first with its cell.
        QStringList order;
        connect(list, &fw::Listbox::Change, this, [&] { order << QStringLiteral("change"); });
        list->setCellClickHandler([&](fw::Listbox* l, int row, int column, int x, int y) {
            order << QStringLiteral("click %1,%2").arg(row).arg(column);
            // QCOMPARE and QVERIFY leave a function with a bare return when they fail, which a
            // lambda returning bool cannot hold. The inner lambda returns nothing and so gives
            // them a place to return from.
            [&] {
                QCOMPARE(l, list);
                QVERIFY(x >= 0 && y >= 0);
            }();
            // False lets the list go on to select the row, so the click is logged before the
            // Change it causes.
            return false;
        });
        // "b" and "d" are left, so row 1 is "d". The first click reports and selects; the second
        // is on the selected row and only reports.
        clickRow(list, 1);
        QCOMPARE(list->ListIndex(), 1);
        QCOMPARE(order, QStringList({ "click 1,0", "change" }));
        clickRow(list, 1);
        QCOMPARE(order, QStringList({ "click 1,0", "change", "click 1,0" }));

        // A handler that returns True keeps the list from acting on the click.
        list->setCellClickHandler([](fw::Listbox*, int, int, int, int) { return true; });
        clickRow(list, 0);
        QCOMPARE(list->ListIndex(), 1);

        // Clearing the list takes the selection away and raises one Change, however many rows go.
        // The second call finds nothing selected and raises none.
        const int before = change.count();
        list->DeleteAllRows();
        QCOMPARE(change.count(), before + 1);
        QCOMPARE(list->ListIndex(), -1);
        list->DeleteAllRows();
        QCOMPARE(change.count(), before + 1);
    }

    void listboxRequiresSelection_data()
    {
        QTest::addColumn<bool>("required");
        QTest::newRow("optional") << false;
        QTest::newRow("required") << true;
    }

    void listboxRequiresSelection()
    {
        QFETCH(bool, required);
        fw::Listbox* list = controlsWindow()->list;
        list->setRequiresSelection(required);
        list->AddRow(QStringLiteral("a"));
        list->AddRow(QStringLiteral("b"));
        // Lets the view take in the new rows before clickRow() asks it where they are.
        QCoreApplication::processEvents();
        clickRow(list, 0);
        QCOMPARE(list->ListIndex(), 0);

        // Control with a click takes the selected row out of the selection. A list that requires a
        // selection must keep row 0 instead.
        clickRow(list, 0, Qt::ControlModifier);
        QCOMPARE(list->ListIndex(), required ? 0 : -1);

        // The step before ended at 0 or -1 depending on the data row. Selecting row 1 gives both
        // cases the same start.
        clickRow(list, 1);
        QTableView* view = viewOf(list);
        // Three pixels above the bottom of the viewport is empty space below the two rows. A click
        // there clears an optional selection and leaves a required one at 1.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, view->viewport()->height() - 3));
        QCOMPARE(list->ListIndex(), required ? 1 : -1);

        // The program may always take the selection away.
        list->setListIndex(-1);
        QCOMPARE(list->ListIndex(), -1);
    }

    void listboxInitialValue_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("cr_rows_tab_cells") << 2 << "q1\ta1\rq2\ta2" << QStringList({ "q1|a1", "q2|a2" });
        // A carriage return followed by a line feed counts as one row end, so no empty row appears
        // between q2 and q3.
        QTest::newRow("lf_and_crlf") << 2 << "q1\ta1\nq2\ta2\r\nq3\ta3" << QStringList({ "q1|a1", "q2|a2", "q3|a3" });
        QTest::newRow("last_line_end_adds_no_row") << 2 << "q1\ta1\r" << QStringList({ "q1|a1" });
        QTest::newRow("row_without_tab") << 2 << "only" << QStringList({ "only|" });
        QTest::newRow("one_column_keeps_first_cell") << 1 << "q\ta" << QStringList({ "q|" });
        // The first carriage return ends the row with an empty cell and "a", the second ends an
        // empty row. As the text stops there, no third row follows.
        QTest::newRow("empty_cells_kept") << 2 << "\ta\r\r" << QStringList({ "|a", "|" });
        QTest::newRow("empty") << 2 << "" << QStringList();
    }

    void listboxInitialValue()
    {
        QFETCH(int, columns);
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        fw::Listbox* list = controlsWindow()->list;
        // Must come before the text, since the number of columns decides which cells are kept.
        list->setColumnCount(columns);
        list->setInitialValue(text);
        QCOMPARE(rowsOf(list), rows);
        // For the empty text this compares -1 with 0 - 1, the same answer an empty list gives
        // elsewhere.
        QCOMPARE(list->LastIndex(), rows.size() - 1);
    }

    void listboxBuiltInTest()
    {
        // The test needs the source tree. Without the environment variable, or if the file cannot
        // be opened, it is skipped and not failed.
        const QString source = qEnvironmentVariable("TORVANE_SOURCE_DIR");
        QFile file(source + QStringLiteral("/resources/BridgeBids.txt"));
        if (source.isEmpty() || !file.open(QIODevice::ReadOnly))
            QSKIP("the built-in test text is not at hand");
        fw::Listbox* store = controlsWindow()->store;
        // The store already holds two rows from CreateControls(). They go first so that the count
        // of 50 is the file's alone.
        store->DeleteAllRows();
        store->setInitialValue(QString::fromUtf8(file.readAll()));
        QCOMPARE(store->ListCount(), 50);
        for (int r = 0; r < 50; ++r) {
            QVERIFY(!store->Cell(r, 0).isEmpty());
            QVERIFY(!store->Cell(r, 1).isEmpty());
            QVERIFY(!store->Cell(r, 1).contains(QLatin1Char('\t')));
        }
    }

    void listboxDragReorder()
    {
        ControlsWindow* w = controlsWindow();
        fw::Listbox* list = w->list;
        list->setEnableDragReorder(true);
        for (const char* row : { "a", "b", "c", "d" }) {
            list->AddRow(QString::fromLatin1(row));
            // The second cell is the first in capitals, so a move that carried only one cell along
            // would show as a pair like "d|A".
            list->setCell(list->LastIndex(), 1, QString::fromLatin1(row).toUpper());
        }
        list->setListIndex(3);
        // Made after setListIndex(), whose own Change would otherwise be counted below.
        QSignalSpy change(list, &fw::Listbox::Change);
        QAbstractItemModel* model = viewOf(list)->model();

        // The last card dragged to the top: its texts go with it, and so does the selection.
        std::unique_ptr<QMimeData> mime(model->mimeData({ model->index(3, 0) }));
        // Row 0 with an invalid parent means the place before the first row. canDropMimeData()
        // only asks; dropMimeData() does the move.
        QVERIFY(model->canDropMimeData(mime.get(), Qt::MoveAction, 0, 0, QModelIndex()));
        QVERIFY(model->dropMimeData(mime.get(), Qt::MoveAction, 0, 0, QModelIndex()));
        QCOMPARE(rowsOf(list), QStringList({ "d|D", "a|A", "b|B", "c|C" }));
        // The index went from 3 to 0, but the same row is selected, so no Change is expected.
        QCOMPARE(list->ListIndex(), 0);
        QCOMPARE(change.count(), 0);

        // Dropped on the view, below the middle of the third row: it goes after that row.
        mime.reset(model->mimeData({ model->index(0, 0) }));
        QTableView* view = viewOf(list);
        const QRect third = view->visualRect(model->index(2, 0));
        // One pixel above the bottom edge is clearly in the lower half of the row, which makes the
        // drop land after it. The upper half would mean before it.
        const QPoint at(third.center().x(), third.bottom() - 1);
        // The events go straight to the viewport in the order of a real drag: enter, move, drop.
        // Enter has to be accepted before the others mean anything.
        QDragEnterEvent enter(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QDropEvent drop(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
        QVERIFY(drop.isAccepted());
        // Before the drop the order was d, a, b, c. The third row was "b", so "d" now follows it,
        // and the selection went along to index 2.
        QCOMPARE(rowsOf(list), QStringList({ "a|A", "b|B", "d|D", "c|C" }));
        QCOMPARE(list->ListIndex(), 2);

        // Rows of another list, or of a list that does not reorder, are refused.
        QAbstractItemModel* other = viewOf(w->store)->model();
        // The data comes from the store's model, so this list must refuse it both when asked and
        // when the drop is made anyway.
        mime.reset(other->mimeData({ other->index(0, 0) }));
        QVERIFY(!model->canDropMimeData(mime.get(), Qt::MoveAction, 0, 0, QModelIndex()));
        QVERIFY(!model->dropMimeData(mime.get(), Qt::MoveAction, 0, 0, QModelIndex()));
        list->setEnableDragReorder(false);
        // This time the data is the list's own, so the refusal can only come from reordering being
        // switched off.
        mime.reset(model->mimeData({ model->index(0, 0) }));
        QVERIFY(!model->dropMimeData(mime.get(), Qt::MoveAction, 3, 0, QModelIndex()));
        QCOMPARE(rowsOf(list), QStringList({ "a|A", "b|B", "d|D", "c|C" }));
    }

    void listboxManyRows()
    {
        ControlsWindow* w = controlsWindow();
        // The store lies outside the content area: never shown, yet a full list.
        fw::Listbox* store = w->store;
        QVERIFY(!store->widget()->isVisible());
        store->DeleteAllRows();
        const QString answer = QStringLiteral("an answer of some forty characters, or so");
        for (int i = 0; i < 100000; ++i) {
            store->AddRow(QStringLiteral("question %1").arg(i));
            store->setCell(store->LastIndex(), 1, answer);
        }
        QCOMPARE(store->ListCount(), 100000);
        QCOMPARE(store->Cell(99999, 0), QStringLiteral("question 99999"));
        QCOMPARE(store->Cell(54321, 1), answer);
        // Later rows move up by one: index 50000 now holds question 50001, and the last index,
        // 99998, holds question 99999.
        store->RemoveRow(50000);
        QCOMPARE(store->Cell(50000, 0), QStringLiteral("question 50001"));
        store->setListIndex(99998);
        QCOMPARE(store->Text(), QStringLiteral("question 99999"));
        QCoreApplication::processEvents();
        // Removing one row of 100000 leaves 99999, and the hidden view's model must agree once
        // events have run.
        QCOMPARE(viewOf(store)->model()->rowCount(), 99999);

        // Shown, the list scrolls to a row.
        fw::Listbox* list = w->list;
        for (int i = 0; i < 100000; ++i)
            list->AddRow(QString::number(i));
        // The scroll position is a row index. Row 5000 must be the one found at the top pixel of
        // the viewport, not merely somewhere in view.
        list->setScrollPosition(5000);
        QCoreApplication::processEvents();
        QCOMPARE(list->ScrollPosition(), 5000);
        QCOMPARE(viewOf(list)->rowAt(0), 5000);
    }

    void listboxInsertRow()
    {
        fw::Listbox* list = controlsWindow()->list;
        for (const char* name : { "a", "c" })
            list->AddRow(QString::fromLatin1(name));
        list->setListIndex(1);
        // Selecting row 1 has just logged a Change. Clearing the log leaves only what the
        // insertions raise.
        controlsWindow()->events.clear();
        // Index 1 goes in before "c". Index 3 equals the row count and so appends. Index 9 is past
        // the end, and that call does nothing.
        list->InsertRow(1, QStringLiteral("b"));
        list->InsertRow(3, QStringLiteral("d"));
        list->InsertRow(9, QStringLiteral("never"));
        QCOMPARE(rowsOf(list), (QStringList { "a|", "b|", "c|", "d|" }));
        QCOMPARE(list->LastIndex(), 3);
        // The selection stays on its row, which moved down.
        QCOMPARE(list->ListIndex(), 2);
        QCOMPARE(list->Text(), QStringLiteral("c"));
        // The selected index moved from 1 to 2 without a Change, unlike in RemoveRow(). Code that
        // keeps the index must not rely on the event here.
        QCOMPARE(controlsWindow()->events, QStringList());
    }

    void listboxColumnWidths_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("widths");
        QTest::addColumn<QList<double>>("shares");
        QTest::newRow("halves") << 2 << "50%,50%" << QList<double>({ 0.5, 0.5 });
        QTest::newRow("halves_with_blanks") << 2 << "50%, 50%" << QList<double>({ 0.5, 0.5 });
        QTest::newRow("empty_one_column") << 1 << "" << QList<double>({ 1.0 });
        // With no widths given the columns share the room equally. In the next row, the column
        // left without a width takes what remains: 25% leaves 75%.
        QTest::newRow("empty_shares") << 2 << "" << QList<double>({ 0.5, 0.5 });
        QTest::newRow("percent_and_rest") << 2 << "25%" << QList<double>({ 0.25, 0.75 });
    }

    void listboxColumnWidths()
    {
        QFETCH(int, columns);
        QFETCH(QString, widths);
        QFETCH(QList<double>, shares);
        fw::Listbox* list = controlsWindow()->list;
        list->setColumnCount(columns);
        list->setColumnWidths(widths);
        QTableView* view = viewOf(list);
        // Shares are measured against the viewport, not the list's own width of 425. The check on
        // 300 catches a view that has not been laid out yet.
        const int total = view->viewport()->width();
        QVERIFY(total > 300);
        for (int c = 0; c < columns; ++c)
            QVERIFY(qAbs(view->horizontalHeader()->sectionSize(c) - shares[c] * total) <= 1.0);

        // A plain number is a width in pixels and the star takes the rest. With one column there
        // is no rest to check, so the call is only made to see that it is harmless.
        list->setColumnWidths(QStringLiteral("100, *"));
        if (columns == 2) {
            QCOMPARE(view->horizontalHeader()->sectionSize(0), 100);
            QCOMPARE(view->horizontalHeader()->sectionSize(1), total - 100);
        }
    }

    void radioButtonsOneGroup()
    {
        ControlsWindow* w = controlsWindow();
        w->hear->setValue(true);
        QVERIFY(w->hear->Value());
        QVERIFY(!w->see->Value());
        // Turning one button on turns the other off, but only the one turned on raises Action.
        // Setting it on again raises nothing.
        QCOMPARE(w->events, QStringList({ "hear.action" }));
        w->hear->setValue(true);
        QCOMPARE(w->events, QStringList({ "hear.action" }));

        QTest::mouseClick(w->see->widget(), Qt::LeftButton);
        QVERIFY(w->see->Value());
        QVERIFY(!w->hear->Value());
        QCOMPARE(w->events, QStringList({ "hear.action", "see.action" }));

        // Turning the one that is on off leaves none on, and raises nothing.
        w->see->setValue(false);
        QVERIFY(!w->see->Value());
        QVERIFY(!w->hear->Value());
        QCOMPARE(w->events.size(), 2);
    }

    void groupBoxHoldsItsControls()
    {
        ControlsWindow* w = controlsWindow();
        QWidget* see = w->see->widget();
        QCOMPARE(see->parentWidget(), w->box->widget());
        // Asks for the offset from the box, (6, 18), although the bounds were given relative to
        // the window.
        QCOMPARE(see->pos(), QPoint(172 - 166, 37 - 19));
        // The radio buttons are never touched directly. They follow because their widgets are
        // children of the box's widget, and Qt disables and hides children with the parent.
        w->box->setEnabled(false);
        QVERIFY(!see->isEnabled());
        QVERIFY(!w->hear->widget()->isEnabled());
        w->box->setEnabled(true);
        QVERIFY(see->isEnabled());
        w->box->setVisible(false);
        QVERIFY(!see->isVisible());
    }

    void checkBoxAction()
    {
        ControlsWindow* w = controlsWindow();
        // The box is on from the start, so this changes nothing and must raise nothing. A real
        // change raises Action whether it comes from the program, as next, or from a click.
        w->check->setValue(true);
        QCOMPARE(w->events, QStringList());
        w->check->setValue(false);
        QCOMPARE(w->events, QStringList({ "check.action" }));
        QTest::mouseClick(w->check->widget(), Qt::LeftButton);
        QVERIFY(w->check->Value());
        QCOMPARE(w->events, QStringList({ "check.action", "check.action" }));
    }

    void sliderClampsAndReports_data()
    {
        // The value asked for and the value kept, within the range of 200 to 1800000. No kept
        // value equals the starting 300000, so each row is a real change.
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("held");
        QTest::newRow("inside") << 6000 << 6000;
        QTest::newRow("below") << 10 << 200;
        QTest::newRow("above") << 5000000 << 1800000;
        QTest::newRow("negative") << -1 << 200;
    }

    void sliderClampsAndReports()
    {
        QFETCH(int, set);
        QFETCH(int, held);
        ControlsWindow* w = controlsWindow();
        w->slider->setValue(set);
        QCOMPARE(w->slider->Value(), held);
        // A clamped value is reported once, not once for the request and again for the correction.
        // Setting the value already held stays silent.
        QCOMPARE(w->events, QStringList({ "slider.changed" }));
        w->slider->setValue(held);
        QCOMPARE(w->events.size(), 1);
    }

    void sliderByTheUser_data()
    {
        QTest::addColumn<bool>("live");
        QTest::newRow("live") << true;
        QTest::newRow("on_release") << false;
    }

    void sliderByTheUser()
    {
        QFETCH(bool, live);
        ControlsWindow* w = controlsWindow();
        fw::Slider* slider = w->slider;
        slider->setLiveScroll(live);
        auto* qslider = qobject_cast<QSlider*>(slider->widget());

        // A page step of 1 millisecond on the widest range.
        slider->SetFocus();
        QTest::keyClick(qslider, Qt::Key_PageUp);
        QCOMPARE(slider->Value(), 300001);
        QTest::keyClick(qslider, Qt::Key_End);
        QCOMPARE(slider->Value(), 1800000);
        // Keys report at once in both data rows. Live scrolling makes a difference only while the
        // thumb is being dragged.
        QCOMPARE(w->events.size(), 2);
        w->events.clear();

        // Dragging the thumb from the right end to the middle.
        QStyleOptionSlider option;
        // QSlider's own function for filling in this option is protected, so the fields are copied
        // by hand. Range, position and orientation must match the widget, or the handle would be
        // computed in the wrong place and the press would miss it.
        option.initFrom(qslider);
        option.orientation = Qt::Horizontal;
        option.minimum = qslider->minimum();
        option.maximum = qslider->maximum();
        option.sliderPosition = qslider->sliderPosition();
        option.sliderValue = qslider->value();
        const QRect handle
            = qslider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, qslider);
        const QPoint grab = handle.center();
        QTest::mousePress(qslider, Qt::LeftButton, {}, grab);
        // Two moves to the left, each changing the value. Live scrolling reports both; otherwise
        // nothing is logged until the release, which then reports once.
        QTest::mouseMove(qslider, grab - QPoint(40, 0));
        QTest::mouseMove(qslider, grab - QPoint(80, 0));
        QCOMPARE(w->events.size(), live ? 2 : 0);
        QTest::mouseRelease(qslider, Qt::LeftButton, {}, grab - QPoint(80, 0));
        // With live scrolling the release adds no third event, because the value did not change
        // after the last move.
        QCOMPARE(w->events.size(), live ? 2 : 1);
        // Only the bounds are checked, as the exact value depends on the style's thumb and groove
        // sizes.
        QVERIFY(slider->Value() > 200 && slider->Value() < 1800000);
    }

    void pushButtonPush()
    {
        ControlsWindow* w = controlsWindow();
        w->stop->Push();
        QCOMPARE(w->events, QStringList({ "stop.action" }));
        w->stop->setEnabled(false);
        // Push() raises Action even on a disabled button, while the mouse click after it does not.
        // Code that calls Push() has to check for itself whether the button is enabled.
        w->stop->Push();
        QCOMPARE(w->events, QStringList({ "stop.action", "stop.action" }));
        QTest::mouseClick(w->stop->widget(), Qt::LeftButton);
        QCOMPARE(w->events.size(), 2);
        w->stop->setEnabled(true);
        QTest::mouseClick(w->stop->widget(), Qt::LeftButton);
        QCOMPARE(w->events.size(), 3);
    }

    void pushButtonDefaultAndCancel()
    {
        ControlsWindow* w = controlsWindow();
        auto* start = qobject_cast<QPushButton*>(w->start->widget());
        auto* stop = qobject_cast<QPushButton*>(w->stop->widget());
        QVERIFY(start->isDefault());

        // Return pushes the default button wherever the focus is, but in a text area.
        w->field->SetFocus();
        QTest::keyClick(w->field->widget(), Qt::Key_Return);
        QCOMPARE(w->events, QStringList({ "start.action" }));
        w->area->SetFocus();
        QTest::keyClick(w->area->widget(), Qt::Key_Return);
        // In the text area Return types a line end, so the new entry is the area's own and not a
        // second start.action.
        QCOMPARE(w->events, QStringList({ "start.action", "area.change" }));

        // One default button a window.
        w->stop->setDefault(true);
        QVERIFY(!w->start->Default());
        QVERIFY(!start->isDefault());
        QVERIFY(stop->isDefault());
        w->events.clear();
        // Key_Enter is the one on the number pad and must work like Return.
        QTest::keyClick(w->field->widget(), Qt::Key_Enter);
        QCOMPARE(w->events, QStringList({ "stop.action" }));
        // Return does not push a disabled default button, although Push() would, and it does not
        // fall back to another button either.
        w->stop->setEnabled(false);
        QTest::keyClick(w->field->widget(), Qt::Key_Return);
        QCOMPARE(w->events.size(), 1);

        w->events.clear();
        QTest::keyClick(w->field->widget(), Qt::Key_Escape);
        QCOMPARE(w->events, QStringList());
        // Escape did nothing while no button was the cancel button. The start button lost the
        // default role above, which shows that the two roles are independent.
        w->start->setCancel(true);
        QTest::keyClick(w->field->widget(), Qt::Key_Escape);
        QCOMPARE(w->events, QStringList({ "start.action" }));
    }

    void textFieldLimit()
    {
        ControlsWindow* w = controlsWindow();
        auto* edit = qobject_cast<QLineEdit*>(w->field->widget());
        w->field->SetFocus();
        QTest::keyClicks(edit, QStringLiteral("abcdefghijklmnopq"));
        // Seventeen letters are typed; the last two, "p" and "q", are over the limit.
        QCOMPARE(w->field->Text(), QStringLiteral("abcdefghijklmno"));

        // The program's own text is kept whole; the user may shorten it but not lengthen it.
        w->field->setText(QStringLiteral("a name of twenty ch."));
        QCOMPARE(w->field->Text().size(), 20);
        QTest::keyClick(edit, Qt::Key_X);
        QCOMPARE(w->field->Text().size(), 20);
        // From 20 characters Backspace leaves 19, still over 15, so the following X is refused as
        // well.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_X);
        QCOMPARE(w->field->Text(), QStringLiteral("a name of twenty ch"));
        // Typing over the selection replaces all 19 characters, so the text is under the limit
        // again and typing works.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("short"));
        QCOMPARE(w->field->Text(), QStringLiteral("short"));

        w->field->setReadOnly(true);
        // Read-only stops the user but not the program: setText() still empties the field, and the
        // letters typed next do not arrive.
        w->field->setText(QString());
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QCOMPARE(w->field->Text(), QString());
        QVERIFY(edit->alignment() & Qt::AlignHCenter);
    }

    void textFieldPasteStopsAtTheLimit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::newRow("into_empty") << "" << 0 << "A very long file name"
                                    << "A very long fil";
        // Three characters leave room for twelve, so "0123456789xy" goes in after "a" and only the
        // "z" is lost. The text behind the cursor is kept.
        QTest::newRow("in_the_middle") << "abc" << 1 << "0123456789xyz"
                                       << "a0123456789xybc";
        QTest::newRow("fits") << "abc" << 3 << "def"
                              << "abcdef";
        QTest::newRow("full") << "abcdefghijklmno" << 15 << "p"
                              << "abcdefghijklmno";
        // A character is what the user sees as one, however many UTF-16 units it takes,
        // and none is ever cut in half.
        QTest::newRow("surrogate_pair") << "abcdefghijklmn" << 14 << QString::fromUtf8("\xF0\x9F\x83\x8F")
                                        << QString::fromUtf8("abcdefghijklmn\xF0\x9F\x83\x8F");
        // Two code points that show as one character take the last place together, and "xyz" finds
        // no room.
        QTest::newRow("emoji_with_skin_tone")
            << "abcdefghijklmn" << 14 << QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDxyz")
            << QString::fromUtf8("abcdefghijklmn\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
        QTest::newRow("emoji_past_the_limit")
            << "abcdefghijklmno" << 15 << QString::fromUtf8("\xF0\x9F\x83\x8F") << "abcdefghijklmno";
        // Thirteen letters, then "n", then "e" with a combining accent make 15. A count by code
        // point would stop after the bare "e" and lose the accent.
        QTest::newRow("letter_and_its_accent") << "abcdefghijklm" << 13 << QString::fromUtf8("ne\xCC\x81z")
                                               << QString::fromUtf8("abcdefghijklmne\xCC\x81");
    }

    void textFieldPasteStopsAtTheLimit()
    {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        ControlsWindow* w = controlsWindow();
        auto* edit = qobject_cast<QLineEdit*>(w->field->widget());
        w->field->setText(before);
        // Comes after setText(), which puts a line edit's cursor at the end.
        edit->setCursorPosition(cursor);
        QApplication::clipboard()->setText(pasted);
        w->field->SetFocus();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->field->Text(), after);
    }

    void textAreaLinesAndTab()
    {
        ControlsWindow* w = controlsWindow();
        fw::TextArea* area = w->area;
        area->setText(QStringLiteral("one\ntwo\r\nthree\rfour"));
        // All three kinds of line end are read back as a carriage return, and the change is
        // reported once.
        QCOMPARE(area->Text(), QStringLiteral("one\rtwo\rthree\rfour"));
        QCOMPARE(w->events, QStringList({ "area.change" }));
        // Equal to what the area already holds after that conversion, so it is no change and
        // raises no event.
        area->setText(QStringLiteral("one\rtwo\rthree\rfour"));
        QCOMPARE(w->events.size(), 1);

        area->setText(QString());
        w->events.clear();
        area->SetFocus();
        QTest::keyClicks(area->widget(), QStringLiteral("ab"));
        QTest::keyClick(area->widget(), Qt::Key_Return);
        QTest::keyClick(area->widget(), Qt::Key_C);
        QCOMPARE(area->Text(), QStringLiteral("ab\rc"));
        // One event per key: a, b, Return and c. The one raised by emptying the area was cleared
        // before typing.
        QCOMPARE(w->events.size(), 4);

        // Tab moves the focus on and types nothing.
        QTest::keyClick(area->widget(), Qt::Key_Tab);
        QCOMPARE(area->Text(), QStringLiteral("ab\rc"));
        QVERIFY(!area->hasFocus());
    }

    void labelIsPlainText()
    {
        ControlsWindow* w = controlsWindow();
        auto* label = qobject_cast<QLabel*>(w->label->widget());
        // The tags have to appear as typed. Left to guess the format, a QLabel would take this for
        // rich text and show a bold word.
        w->label->setText(QStringLiteral("<b>Shuffle</b>"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        QVERIFY(label->autoFillBackground());
        QVERIFY(!label->wordWrap());
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }

    void textStyleReachesEveryKind()
    {
        ControlsWindow* w = controlsWindow();
        // One control of every kind in the window except Line. The second list, radio button and
        // push button would add nothing.
        const QList<fw::Control*> controls { w->list, w->box, w->see, w->check, w->slider, w->start, w->label, w->field,
            w->area };
        for (fw::Control* c : controls) {
            c->setBold(true);
            c->setTextSize(16);
            c->setTextColor(QColor(255, 0, 0));
            const QFont font = c->widget()->font();
            QVERIFY2(font.bold(), qPrintable(c->Name()));
            // setTextSize() is checked in pixels, not points, so the result does not depend on the
            // screen's resolution.
            QCOMPARE(font.pixelSize(), 16);
            const QPalette palette = c->widget()->palette();
            QCOMPARE(palette.color(QPalette::WindowText), QColor(255, 0, 0));
        }
        // Lists and edit fields draw their text with the Text role, so WindowText alone would
        // leave it in the old colour. The casts give the braces one common type for the loop.
        for (fw::Control* c : { static_cast<fw::Control*>(w->list), static_cast<fw::Control*>(w->field),
                 static_cast<fw::Control*>(w->area) })
            QCOMPARE(c->widget()->palette().color(QPalette::Text), QColor(255, 0, 0));
        // The bigger font makes the list's rows taller.
        QTableView* view = viewOf(w->list);
        QVERIFY(view->verticalHeader()->defaultSectionSize() >= QFontMetrics(view->font()).height());
    }

    void disabledControlsLookDisabled()
    {
        // A black caption set on every colour group would look the same enabled or not.
        ControlsWindow* w = controlsWindow();
        w->start->setTextColor(QColor(0, 0, 0));
        w->start->setEnabled(false);
        QWidget* button = w->start->widget();
        // The colour set by the program must reach the active group, checked further down, without
        // overwriting the disabled one.
        const QColor dimmed = button->palette().color(QPalette::Disabled, QPalette::ButtonText);
        QVERIFY(dimmed != QColor(0, 0, 0));
        // Taken while disabled and compared after enabling, so the test covers what is really
        // drawn and not just the palette.
        const QImage disabledLook = button->grab().toImage();
        w->start->setEnabled(true);
        QCOMPARE(button->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 0));
        QVERIFY(button->grab().toImage() != disabledLook);
    }

    void lineBoundsFollowTheEnds()
    {
        fw::Line* line = controlsWindow()->line;
        QCOMPARE(QRect(line->Left(), line->Top(), line->Width(), line->Height()), QRect(153, 49, 285, 3));
        // The second end is now above the first. Top is the smaller y, 10, and the height is 49 -
        // 10 + 1 = 40. Equal x values still give a width of 1, not 0.
        line->setX2(153);
        line->setY2(10);
        QCOMPARE(QRect(line->Left(), line->Top(), line->Width(), line->Height()), QRect(153, 10, 1, 40));
        QCOMPARE(line->widget()->focusPolicy(), Qt::NoFocus);
    }
};

// Supplies main() with a QApplication and runs the class above. The moc file has to be included
// after it because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"

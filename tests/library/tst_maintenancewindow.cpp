// SPDX-License-Identifier: GPL-3.0-or-later
// The maintenance window as it is made, shown, used with the keyboard and closed.
#include "core/Module1.h"
#include "core/MyCocoaMenuItemMBS.h"
#include "core/MyOverlayWindowMBS.h"
#include "core/Window1.h"
#include "framework/Application.h"
#include "framework/Label.h"
#include "framework/Line.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/TextArea.h"
#include "framework/TextField.h"
#include "library/Maintenance.h"
#include "tests/support/Drive.h"
#include "tests/support/Harness.h"

#include <QApplication>
#include <QTest>
#include <QVariant>
#include <QWidget>

namespace {

// Checks the maintenance window as a whole: the controls it is built with and how they are drawn,
// then how it behaves when shown, used from the keyboard and closed. Each test starts the program
// afresh in the harness with the built-in test and a two-card Spanish test, and most of them open
// the window through the menu. The later tests also watch the control panel, because opening the
// editor stops a practice there and closing the panel quits the program. The window is made
// hidden, is reused while it is open and is made anew after it has been closed.
const QString kHeading = QStringLiteral("                  Question                                      Answer");
// Both texts are compared character for character, and windowMatchesItsSettings fixes their
// lengths at 70 and 180, so the runs of blanks in them count.
const QString kInstructions = QStringLiteral(
    "To make a new test:  Enter a Test Name.  Enter a Q and A in the Current Q and A fields and click on \"Add Q/A\" "
    "button.  Repeat for additional Q/A sets.  Click on \"Save Test\" button.");

// Goes through the menu of the control panel as a user would. While the window is open, repeated
// calls return the same one.
class Maintenance* showMaintenance()
{
    support::chooseMenuItem(Window1(), QStringLiteral("MaintenanceShowMaintenance"));
    return Maintenance();
}

// The three channels add up to at most 765. Black gives 0 and passes, as does a grey of 49 each
// (147); a grey of 50 each gives 150 and does not.
bool isDark(QRgb p)
{
    return qRed(p) + qGreen(p) + qBlue(p) < 150;
}

} // namespace

class MaintenanceWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void controlsMatchTheTable_data();
    void controlsMatchTheTable();
    void windowMatchesItsSettings();
    void tabOrderFollowsTheTable();
    void linesAreDrawnOverTheLabels();
    void madeHiddenAndShownByTheMenu();
    void oneWindowAtATimeMadeAfreshAfterClose();
    void showingStopsAPracticeAndKeepsASnoozedCardAway();
    void returnPushesDeleteTestOnlyOnceATestIsChosen();
    void textAreasKeepReturnAndPassTabOn();
    void cellGotFocusWithoutARowEmptiesTheFields();
    void closedWhileQuittingItMakesNoNewControlPanel();

private:
    // Owns the harness for one test, from init to cleanup.
    std::unique_ptr<support::Harness> h;
};

// The files are written before start, since the window reads the index when it is made. Messages
// from start-up are dropped so that tests see only their own.
void MaintenanceWindowTest::init()
{
    h = std::make_unique<support::Harness>();
    h->config.writeData(QStringLiteral("testindex.txt"), "Bridge Bids\nSpanish\n");
    h->config.writeData(QStringLiteral("Spanish.txt"), "uno\tone\ndos\ttwo\n");
    h->start();
    h->dialogs.texts.clear();
}

void MaintenanceWindowTest::cleanup()
{
    h.reset();
}

void MaintenanceWindowTest::controlsMatchTheTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("tabIndex");
    // The name serves both as the label of the data row and as the key for looking up the control.
    // The text column is compared for labels and buttons only. A tab index of -1 marks a control
    // outside the tab order.
    auto row = [](const char* name, QRect bounds, const QString& text, bool bold, bool enabled, int tabIndex) {
        QTest::newRow(name) << QString::fromLatin1(name) << bounds << text << bold << enabled << tabIndex;
    };
    row("TestLB", QRect(20, 192, 425, 98), QString(), false, true, 0);
    row("LoadTestFile", QRect(319, 15, 118, 20), "Load Test File", true, true, 2);
    row("SaveTest", QRect(239, 145, 100, 20), "Save Test", true, true, 3);
    // Starts at 497, to the right of the 465 wide content, so it would lie outside the window even
    // if it were visible.
    row("DefaultTest", QRect(497, 2, 562, 547), QString(), false, true, -1);
    row("Tests", QRect(20, 36, 120, 82), QString(), false, true, 5);
    row("StaticText4", QRect(20, 14, 120, 22), "Tests", true, true, -1);
    row("StaticText5", QRect(20, 168, 425, 22), kHeading, true, true, -1);
    row("StaticText6", QRect(20, 144, 74, 20), "Test Name:", true, true, -1);
    row("TestName", QRect(99, 143, 133, 22), QString(), false, true, 9);
    row("DeleteTest", QRect(152, 15, 105, 20), "Delete Test", true, true, 10);
    row("Line1", QRect(21, 134, 425, 1), QString(), false, true, -1);
    row("QField", QRect(20, 319, 203, 182), QString(), false, true, 11);
    row("AField", QRect(235, 319, 210, 182), QString(), false, true, 12);
    row("StaticText8", QRect(20, 299, 203, 20), "Current Question", true, true, -1);
    row("StaticText9", QRect(235, 299, 210, 20), "Current Answer", true, true, -1);
    // The three card buttons start switched off, because both fields are empty.
    row("AddQA", QRect(21, 517, 102, 20), "Add Q/A", true, false, 15);
    row("DeleteQA", QRect(176, 517, 102, 20), "Delete Q/A", true, false, 16);
    row("Line2", QRect(290, 16, 1, 35), QString(), false, true, -1);
    row("UpdateQA", QRect(343, 517, 102, 20), "Update Q/A", true, false, 17);
    row("Line3", QRect(153, 49, 285, 3), QString(), false, true, -1);
    // Reaches from 51 to 135 and so covers row 134, where Line1 runs. This is why the drawing
    // order of lines and labels matters.
    row("StaticText10", QRect(153, 51, 292, 84), kInstructions, true, true, -1);
    row("ClearInfo", QRect(345, 145, 100, 20), "Clear Info", true, true, 20);
    // Spans 206 to 254 and so overlaps both captions, the left one ending at 223 and the right one
    // starting at 235.
    row("RowNo", QRect(206, 299, 48, 20), QString(), false, true, -1);
}

void MaintenanceWindowTest::controlsMatchTheTable()
{
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(bool, enabled);
    QFETCH(int, tabIndex);
    class Maintenance* m = showMaintenance();
    const fw::Control* c = m->control(name);
    // Stops here if the name is unknown, before the pointer is used.
    QVERIFY(c);
    QCOMPARE(QRect(c->Left(), c->Top(), c->Width(), c->Height()), bounds);
    QCOMPARE(c->Bold(), bold);
    // The property and the font of the Qt widget are checked separately, since one could change
    // without the other.
    QCOMPARE(c->widget()->font().bold(), bold);
    QCOMPARE(c->Enabled(), enabled);
    QCOMPARE(c->TabIndex(), tabIndex);
    if (const auto* label = qobject_cast<const fw::Label*>(c))
        QCOMPARE(label->Text(), text);
    else if (const auto* button = qobject_cast<const fw::PushButton*>(c))
        QCOMPARE(button->Caption(), text);
    if (const auto* line = qobject_cast<const fw::Line*>(c)) {
        QCOMPARE(line->LineColor(), QColor(0, 0, 0));
        QCOMPARE(line->BorderWidth(), 1);
    }
}

void MaintenanceWindowTest::windowMatchesItsSettings()
{
    class Maintenance* m = showMaintenance();
    // Equals the number of rows in the table above, so a control added to the window without a row
    // there fails here.
    QCOMPARE(m->controls().size(), size_t(23));
    QCOMPARE(m->Title(), QStringLiteral("Torvane Maintenance"));
    QCOMPARE(m->contentWidget()->size(), QSize(465, 557));
    // Neither resized nor minimised nor zoomed; modeless, so the control panel stays usable.
    QCOMPARE(m->widget()->minimumSize(), m->widget()->maximumSize());
    const Qt::WindowFlags flags = m->widget()->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(m->widget()->windowModality(), Qt::NonModal);
    QVERIFY(Window1()->widget()->isEnabled());
    // The application's menu bar shows in it.
    QVERIFY(support::chooseMenuItem(m, QStringLiteral("MaintenanceShowMaintenance")));

    QCOMPARE(m->StaticText5()->Text().size(), 70);
    QCOMPARE(m->StaticText10()->Text().size(), 180);
    QCOMPARE(m->StaticText4()->TextAlign(), 2);
    QCOMPARE(m->StaticText5()->TextAlign(), 1);
    QCOMPARE(m->StaticText6()->TextAlign(), 3);
    QCOMPARE(m->StaticText10()->TextAlign(), 2);
    QCOMPARE(m->RowNo()->TextAlign(), 2);
    QCOMPARE(m->TestName()->Alignment(), 2);
    QCOMPARE(m->TestName()->LimitText(), 15);
    QVERIFY(m->QField()->AutomaticallyCheckSpelling());
    QVERIFY(m->AField()->AutomaticallyCheckSpelling());

    QCOMPARE(m->Tests()->ColumnCount(), 1);
    QCOMPARE(m->Tests()->ListCount(), 2);
    QCOMPARE(m->TestLB()->ColumnCount(), 2);
    QCOMPARE(m->TestLB()->ListCount(), 0);
    QVERIFY(m->Tests()->RequiresSelection());
    QVERIFY(m->TestLB()->RequiresSelection());
    QVERIFY(m->TestLB()->EnableDragReorder());
    QVERIFY(!m->Tests()->EnableDragReorder());
    QVERIFY(!m->DefaultTest()->EnableDragReorder());
    // At first no button answers Return or Escape. Delete Test becomes the default later, once a
    // test that can be deleted is chosen.
    for (fw::PushButton* b :
        { m->LoadTestFile(), m->SaveTest(), m->DeleteTest(), m->AddQA(), m->DeleteQA(), m->UpdateQA(), m->ClearInfo() })
        QVERIFY2(!b->Default() && !b->Cancel(), qPrintable(b->Name()));

    // The built-in cards, cell for cell those of the control panel, never seen.
    fw::Listbox* cards = m->DefaultTest();
    QCOMPARE(cards->ListCount(), 50);
    // The control panel has a list of its own, so the two sets of built-in cards must be kept
    // equal.
    QCOMPARE(support::rowsOf(cards), support::rowsOf(Window1()->DefaultTest()));
    QVERIFY(!cards->widget()->isVisible());
    QCOMPARE(cards->widget()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(cards->TextFont(), QStringLiteral("Arial"));
    QCOMPARE(cards->TextSize(), 12.0);
}

void MaintenanceWindowTest::tabOrderFollowsTheTable()
{
    class Maintenance* m = showMaintenance();
    m->AddQA()->setEnabled(true);
    m->DeleteQA()->setEnabled(true);
    m->UpdateQA()->setEnabled(true);
    // The focus chain can also hold widgets that are not controls of the window; this map filters
    // them out and turns the rest into names.
    QHash<QWidget*, QString> names;
    for (fw::Control* c : m->controls())
        names.insert(c->widget(), c->Name());
    QStringList order;
    QWidget* w = m->TestLB()->widget();
    // The chain is a ring, so the walk ends when it is back at its start. The condition stands at
    // the end so that the first control is counted too.
    do {
        if (names.contains(w) && (w->focusPolicy() & Qt::TabFocus))
            order << names.value(w);
        w = w->nextInFocusChain();
    } while (w != m->TestLB()->widget());
    // This is the table sorted by tab index: 0, 2, 3, 5, 9 and so on up to 20. The numbers may
    // have gaps; only their order counts.
    QCOMPARE(order,
        (QStringList { "TestLB", "LoadTestFile", "SaveTest", "Tests", "TestName", "DeleteTest", "QField", "AField",
            "AddQA", "DeleteQA", "UpdateQA", "ClearInfo" }));
}

void MaintenanceWindowTest::linesAreDrawnOverTheLabels()
{
    class Maintenance* m = showMaintenance();
    // Pixels of the image are taken as window coordinates, which holds when the grab is made at a
    // device pixel ratio of 1.
    const QImage shot = m->contentWidget()->grab().toImage();
    // Line1 runs under the instructions, whose box reaches down to it.
    for (int x : { 22, 100, 160, 300, 444 })
        QVERIFY2(isDark(shot.pixel(x, 134)), qPrintable(QString::number(x)));
    for (int y : { 17, 30, 49 })
        QVERIFY2(isDark(shot.pixel(290, y)), qPrintable(QString::number(y)));
    // Line3 falls two pixels from left to right.
    QVERIFY(isDark(shot.pixel(153, 49)));
    QVERIFY(isDark(shot.pixel(437, 51)));
    // Light at the upper right corner, so the line really slopes and does not fill its three pixel
    // high box.
    QVERIFY(!isDark(shot.pixel(437, 49)));
}

void MaintenanceWindowTest::madeHiddenAndShownByTheMenu()
{
    class Maintenance* m = Maintenance();
    QVERIFY(!m->Visible());
    // The window is made with its list already read, hidden until it is shown.
    QCOMPARE(m->Tests()->ListCount(), 2);
    QCOMPARE(showMaintenance(), m);
    QVERIFY(m->Visible());
    // Focus may settle only after events have been handled, so this waits for it.
    QTRY_COMPARE(m->widget()->focusWidget(), m->Tests()->widget());
}

void MaintenanceWindowTest::oneWindowAtATimeMadeAfreshAfterClose()
{
    class Maintenance* m = showMaintenance();
    m->Tests()->setListIndex(1);
    m->QField()->setText(QStringLiteral("typed"));
    QCOMPARE(showMaintenance(), m);
    // No second Open: the list was not read again and the fields keep their text.
    QCOMPARE(m->Tests()->ListCount(), 2);
    QCOMPARE(m->QField()->Text(), QStringLiteral("typed"));
    QCOMPARE(m->TestLB()->ListCount(), 2);

    m->Close();
    // Written while the window is closed. The third row found below proves that a new window reads
    // the index again.
    h->config.writeData(QStringLiteral("testindex.txt"), "Bridge Bids\nSpanish\nFrench\n");
    class Maintenance* fresh = showMaintenance();
    QVERIFY(fresh != m);
    QCOMPARE(fresh->Tests()->ListCount(), 3);
    QCOMPARE(fresh->Tests()->ListIndex(), -1);
    QCOMPARE(fresh->TestLB()->ListCount(), 0);
    QVERIFY(fresh->TestName()->Text().isEmpty());
    QVERIFY(fresh->QField()->Text().isEmpty());
    QVERIFY(fresh->AField()->Text().isEmpty());
    QVERIFY(fresh->RowNo()->Text().isEmpty());
    QVERIFY(!fresh->AddQA()->Enabled() && !fresh->DeleteQA()->Enabled() && !fresh->UpdateQA()->Enabled());
}

// Opening the editor has to end both states of a practice: one with a card on show and one waiting
// on the snooze timer.
void MaintenanceWindowTest::showingStopsAPracticeAndKeepsASnoozedCardAway()
{
    class Window1* panel = Window1();
    panel->Tests()->setListIndex(1);
    panel->MyStart()->Push();
    QVERIFY(panel->NowRunning);
    showMaintenance();
    QVERIFY(!panel->NowRunning);
    QVERIFY(!Module1::w->isShown());
    QVERIFY(panel->Tests()->Enabled());
    Maintenance()->Close();

    // A card put off with the snooze does not come back while the editor is open.
    panel->Tests()->setListIndex(1);
    panel->MyStart()->Push();
    // Runs the snooze item of the menu, which arms the timer that would bring the card back.
    Module1::items.at(1)->Event_Action(QVariant());
    QVERIFY(h->clock.isArmed(panel->SnoozeTimer()));
    showMaintenance();
    QVERIFY(!h->clock.isArmed(panel->SnoozeTimer()));
    // Moves the clock of the harness, so no real time passes. The card must stay away even after
    // this long.
    h->clock.advance(300000);
    QVERIFY(!Module1::w->isShown());
}

void MaintenanceWindowTest::returnPushesDeleteTestOnlyOnceATestIsChosen()
{
    class Maintenance* m = showMaintenance();
    // The casts give both entries one common type, which the list in braces needs. With no test
    // chosen, Return and Escape must do nothing in either control.
    for (fw::Control* c : { static_cast<fw::Control*>(m->TestName()), static_cast<fw::Control*>(m->Tests()) }) {
        c->SetFocus();
        QTest::keyClick(c->widget(), Qt::Key_Return);
        QTest::keyClick(c->widget(), Qt::Key_Escape);
    }
    // The built-in test cannot be deleted, so choosing it does not make Delete Test the default.
    m->Tests()->setListIndex(0);
    QTest::keyClick(m->Tests()->widget(), Qt::Key_Return);
    QVERIFY(h->dialogs.texts.isEmpty());
    QVERIFY(!m->DeleteTest()->Default());

    m->Tests()->setListIndex(1);
    QVERIFY(m->DeleteTest()->Default());
    // Answer 2 cancels, so Spanish is still there for the steps below. The question appearing at
    // all shows that Return in the name field reached the default button.
    h->dialogs.answers << 2;
    m->TestName()->SetFocus();
    QTest::keyClick(m->TestName()->widget(), Qt::Key_Return);
    QCOMPARE(h->dialogs.texts,
        QStringList { QStringLiteral("Are you sure that you want to delete test named Spanish and its data?") });
    // Back on the built-in test, Delete Test stays the default: only a deletion ends that.
    m->Tests()->setListIndex(0);
    QVERIFY(m->DeleteTest()->Default());
}

void MaintenanceWindowTest::textAreasKeepReturnAndPassTabOn()
{
    class Maintenance* m = showMaintenance();
    // Choosing Spanish makes Delete Test the default button, so the check for no messages below
    // proves that Return stayed in the text area.
    m->Tests()->setListIndex(1);
    m->QField()->SetFocus();
    QTest::keyClicks(m->QField()->widget(), QStringLiteral("one"));
    QTest::keyClick(m->QField()->widget(), Qt::Key_Return);
    QTest::keyClicks(m->QField()->widget(), QStringLiteral("two"));
    // Return is kept as a CR, not an LF.
    QCOMPARE(m->QField()->Text(), QStringLiteral("one\rtwo"));
    QVERIFY(h->dialogs.texts.isEmpty());
    QTest::keyClick(m->QField()->widget(), Qt::Key_Tab);
    QCOMPARE(m->QField()->Text(), QStringLiteral("one\rtwo"));
    QCOMPARE(m->widget()->focusWidget(), m->AField()->widget());

    // A sixteenth character is refused.
    m->TestName()->setText(QString());
    m->TestName()->SetFocus();
    QTest::keyClicks(m->TestName()->widget(), QStringLiteral("Sixteen letters!"));
    QCOMPARE(m->TestName()->Text(), QStringLiteral("Sixteen letters"));
}

void MaintenanceWindowTest::cellGotFocusWithoutARowEmptiesTheFields()
{
    class Maintenance* m = showMaintenance();
    m->QField()->setText(QStringLiteral("q"));
    m->AField()->setText(QStringLiteral("a"));
    // The signal carries the list, the row and the column. Row 0 leaves the fields alone even
    // though the list is empty here; only row -1 clears them.
    Q_EMIT m->TestLB()->CellGotFocus(m->TestLB(), 0, 1);
    QCOMPARE(m->QField()->Text(), QStringLiteral("q"));
    Q_EMIT m->TestLB()->CellGotFocus(m->TestLB(), -1, 0);
    QVERIFY(m->QField()->Text().isEmpty());
    QVERIFY(m->AField()->Text().isEmpty());
}

void MaintenanceWindowTest::closedWhileQuittingItMakesNoNewControlPanel()
{
    class Maintenance* m = showMaintenance();
    m->Tests()->setListIndex(1);
    // Deletes Spanish, and no answer is queued, so the confirmation goes through. The index read
    // at the end must still show the deletion after everything has closed.
    m->DeleteTest()->Push();
    // Closing the control panel quits; windows closed after it must not bring it back.
    Window1()->Close();
    QVERIFY(fw::quitRequested());
    m->Close();
    // Lets work that was put off until the event loop run now, so that a control panel made late
    // would be found by the search below.
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!(w->isVisible() && w->windowTitle() == QStringLiteral("Torvane Control Panel")));
    QCOMPARE(h->config.readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids\n"));
}

QTEST_MAIN(MaintenanceWindowTest)
#include "tst_maintenancewindow.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/Maintenance.h"

#include "framework/Application.h"
#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "framework/Label.h"
#include "framework/Line.h"
#include "framework/Listbox.h"
#include "framework/OpenDialog.h"
#include "framework/PushButton.h"
#include "framework/Text.h"
#include "framework/TextArea.h"
#include "framework/TextField.h"
#include "store/BuiltInTest.h"
#include "store/TestStore.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <algorithm>
#include <utility>

namespace {

// A QPointer turns null by itself when the window object is destroyed, so a closed window leaves
// no dangling pointer here.
QPointer<class Maintenance> g_maintenance;

// The button handlers compare a test's name with this one, while indexRefusal compares row 0 with
// TestStore::builtInName(). Both have to name the same test, or the guards and the index check
// would protect different ones.
const QString kBridgeBids = QStringLiteral("Bridge Bids");
// Passed to fw::MsgBox where the user must agree first. The callers go on with the answer 1 and
// treat any other answer as a no.
constexpr int kConfirm = 305;

// The card editor's messages.
const QString kCannotAdd = QStringLiteral("You cannot add questions and answers to the Bridge Bids test!");
const QString kBothForAdd = QStringLiteral("First, enter text into both question and answer fields!");
const QString kCannotChange = QStringLiteral("You cannot change questions and answers in the Bridge Bids test!");
const QString kBothForUpdate = QStringLiteral("Both question and answer must have text!");
const QString kCannotDeleteCard = QStringLiteral("You cannot delete questions and answers in the Bridge Bids test!");
const QString kDeleteCard = QStringLiteral("Are you sure that you want to delete that Question/Answer?");
const QString kSelectTest = QStringLiteral("First, select a Test!");
const QString kSelectQuestion = QStringLiteral("First, select a question!");

// The test manager's messages.
const QString kCannotReplace = QStringLiteral("You cannot replace the Bridge Bids test!");
const QString kNothingToAdd = QStringLiteral("You have not prepared a test to add!");
const QString kReplace = QStringLiteral("You already have a test with this name.  Do you want to replace it?");
const QString kCannotDeleteTest = QStringLiteral("You cannot delete the default Bridge Bids test!");
const QString kDefaultName = QStringLiteral("That is the name of the default test.  Try another name.");
const QString kUsedName = QStringLiteral("That name has already been used.  Try another name.");

// Refusals and failures the old program did not report.
const QString kNoTestName = QStringLiteral("That name cannot be used for a test: a test name may not hold a \"/\" "
                                           "or a line end, nor be \".\", \"..\", \"testindex\" or \"torvane\".  "
                                           "Try another name.");
const QString kShortFileName
    = QStringLiteral("That file name is too short to give a test name: the name is the file name less its last "
                     "four characters.  Rename the file and try again.");
const QString kNotUtf8 = QStringLiteral("That file is not UTF-8 text, so some of its letters would be lost.  Save "
                                        "it as UTF-8 text and try again.  Nothing was imported.");
const QString kUnreadable = QStringLiteral("That file could not be read.  Nothing was imported.");
const QString kNotSaved
    = QStringLiteral("The test could not be saved: its file could not be written.  Nothing was changed.");
// This and the three index causes below are clauses without a capital or a final full stop,
// because notSaved and notDeleted set them in the middle of a sentence.
const QString kIndexNotWritten = QStringLiteral("the list of tests (testindex.txt) could not be written");
const QString kIndexNotRead
    = QStringLiteral("the list of tests (testindex.txt) could not be read when this window opened");
const QString kIndexWithoutBridgeBids
    = QStringLiteral("the list of tests (testindex.txt) does not begin with \"Bridge Bids\"");
const QString kIndexNotUtf8 = QStringLiteral(
    "the list of tests (testindex.txt) holds text that is not UTF-8, which writing it again would lose");

QString notSaved(const QString& cause, const QString& outcome)
{
    // The full stop after the cause is added here, so the cause comes without one and the outcome
    // is a whole sentence. With kIndexNotWritten and "Nothing was changed." the user reads "The
    // test could not be saved: the list of tests (testindex.txt) could not be written.  Nothing
    // was changed."
    return QStringLiteral("The test could not be saved: ") + cause + QStringLiteral(".  ") + outcome;
}

QString notDeleted(const QString& cause)
{
    return QStringLiteral("The test could not be deleted: ") + cause + QStringLiteral(".  The test is kept.");
}

QString cause(TestStore::Written written)
{
    // Meant for a write of the index that failed: whatever is not KeptNotUtf8, Yes included, comes
    // out as "could not be written". Callers therefore test for Yes first.
    return written == TestStore::Written::KeptNotUtf8 ? kIndexNotUtf8 : kIndexNotWritten;
}

const QString kHeading = QStringLiteral("                  Question                                      Answer");
const QString kInstructions = QStringLiteral(
    "To make a new test:  Enter a Test Name.  Enter a Q and A in the Current Q and A fields and click on \"Add Q/A\" "
    "button.  Repeat for additional Q/A sets.  Click on \"Save Test\" button.");

// A TAB or a line end would split the card when its file is read back: each becomes a
// blank, as the carriage returns of a typed card do.
QString cardText(QString text)
{
    // The text is a copy, changed in place one character for one, so its length stays: "a\r\nb"
    // becomes "a", two blanks, "b". A field that was not empty thus cannot give an empty card
    // side.
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    return text;
}

// The file's name less its last four characters (normally ".txt"), then at most 15.
QString testNameOf(const QString& fileName)
{
    // "Capitals of Europe.txt" loses ".txt" and is cut to "Capitals of Eur". The 15 equals the
    // limit set on the TestName field, so an imported name could also have been typed. A file name
    // of four characters leaves nothing, which getNewFileData refuses.
    return fw::leftCharacters(fw::withoutLastCharacters(fileName, 4), 15);
}

// "/Documents" when there is one, else the user's documents folder, else the home folder.
fw::FolderItemPtr importFolder()
{
    // The first two places are taken when they exist as directories. The home folder is the last
    // resort and is returned unchecked.
    const fw::FolderItemPtr root = fw::Volume(0);
    fw::FolderItemPtr folder = root ? root->Child(QStringLiteral("Documents")) : nullptr;
    if (folder && folder->Directory())
        return folder;
    folder = fw::SpecialFolder::Documents();
    if (folder && folder->Directory())
        return folder;
    return fw::SpecialFolder::UserHome();
}

fw::Label* makeLabel(fw::Window* owner, const QString& name, QRect bounds, const QString& text, int align, bool bold)
{
    auto* label = new fw::Label(owner, name);
    label->setTextUnit(0);
    label->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    label->setText(text);
    label->setBold(bold);
    label->setTextAlign(align);
    label->setTextColor(QColor(0, 0, 0));
    label->setSelectable(false);
    label->setTransparent(false);
    return label;
}

fw::PushButton* makeButton(fw::Window* owner, const QString& name, QRect bounds, const QString& caption, int tabIndex)
{
    // No button starts out as the default one. Tests_Change gives that role to Delete Test once a
    // test other than the first is chosen, and DeleteTest_Action takes it back.
    auto* button = new fw::PushButton(owner, name);
    button->setTextUnit(0);
    button->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    button->setCaption(caption);
    button->setBold(true);
    button->setButtonStyle(0);
    button->setDefault(false);
    button->setCancel(false);
    button->setTabIndex(tabIndex);
    return button;
}

fw::Line* makeLine(fw::Window* owner, const QString& name, QPoint from, QPoint to)
{
    auto* line = new fw::Line(owner, name);
    line->setX1(from.x());
    line->setY1(from.y());
    line->setX2(to.x());
    line->setY2(to.y());
    line->setLineColor(QColor(0, 0, 0));
    line->setBorderWidth(1);
    return line;
}

fw::Listbox* makeList(fw::Window* owner, const QString& name, QRect bounds, int columns, int gridH, int gridV)
{
    auto* list = new fw::Listbox(owner, name);
    list->setTextUnit(0);
    list->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    // The widths are given for two columns alone, as a question and its answer share the list
    // evenly. A list with one column keeps the widths the framework gives it.
    list->setColumnCount(columns);
    if (columns == 2)
        list->setColumnWidths(QStringLiteral("50%, 50%"));
    list->setGridLinesHorizontal(gridH);
    list->setGridLinesVertical(gridV);
    list->setHasHeading(false);
    list->setSelectionType(0);
    return list;
}

fw::TextArea* makeArea(fw::Window* owner, const QString& name, QRect bounds, int tabIndex)
{
    auto* area = new fw::TextArea(owner, name);
    area->setTextUnit(0);
    area->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    area->setText(QString());
    // A card can be typed over several lines here, but its file cannot hold line ends inside a
    // card. AddQA_Action and UpdateQA_Action pass the text through cardText for that reason.
    area->setMultiline(true);
    area->setAcceptTabs(false);
    area->setReadOnly(false);
    area->setAutomaticallyCheckSpelling(true);
    area->setTabIndex(tabIndex);
    return area;
}

} // namespace

// Listeners connect to this object instead of to a window, so their connections survive the window
// being closed and opened again. The static is made on the first call.
MaintenanceNews* maintenanceNews()
{
    // Lives to the end of the run: a window may close on the way out.
    static auto* news = new MaintenanceNews;
    return news;
}

// The function has the same name as the class and hides it where both are visible, so the type has
// to be written "class Maintenance" in such places.
class Maintenance* Maintenance()
{
    return fw::liveWindow(g_maintenance);
}

Maintenance::Maintenance() = default;
Maintenance::~Maintenance() = default;

void Maintenance::Layout()
{
    // No menu bar of its own: the application's shows while it is in front.
    setMenuBarVisible(true);
    setTitle(QStringLiteral("Torvane Maintenance"));
    // The DefaultTest list is placed at x 497, to the right of this width, and so stays out of
    // sight. Widening the window beyond 497 would bring it into view.
    setWidth(465);
    setHeight(557);
    setResizeable(false);
    setLiveResize(false);
    setMinWidth(64);
    setMinHeight(64);
    setMaxWidth(32000);
    setMaxHeight(32000);
    setFrame(0);
    setCloseButton(true);
    setMinimizeButton(false);
    setMaximizeButton(false);
    setPlacement(0);
    setVisible(false);
    setFullScreen(false);
    setComposite(false);
    setHasBackColor(false);
    setBackColor(QColor(255, 255, 255));
    setMacProcID(0);
}

void Maintenance::CreateControls()
{
    _CreateControls0();
}

void Maintenance::_CreateControls0()
{
    m_TestLB = makeList(this, QStringLiteral("TestLB"), QRect(20, 192, 425, 98), 2, 2, 2);
    m_TestLB->setRequiresSelection(true);
    m_TestLB->setEnableDragReorder(true);
    m_TestLB->setTabIndex(0);
    // A callback and not a signal, since the list needs the returned bool to know whether to go on
    // with the click itself.
    m_TestLB->setCellClickHandler([this](fw::Listbox* list, int row, int column, int x, int y) {
        return TestLB_CellClick(list, row, column, x, y);
    });
    connect(m_TestLB, &fw::Listbox::CellGotFocus, this, &Maintenance::TestLB_CellGotFocus);
    connect(m_TestLB, &fw::Listbox::Change, this, &Maintenance::TestLB_Change);

    m_LoadTestFile = makeButton(
        this, QStringLiteral("LoadTestFile"), QRect(319, 15, 118, 20), QStringLiteral("Load Test File"), 2);
    connect(m_LoadTestFile, &fw::PushButton::Action, this, &Maintenance::LoadTestFile_Action);

    m_SaveTest = makeButton(this, QStringLiteral("SaveTest"), QRect(239, 145, 100, 20), QStringLiteral("Save Test"), 3);
    connect(m_SaveTest, &fw::PushButton::Action, this, &Maintenance::SaveTest_Action);

    // Holds the cards of the built-in test as a list outside the visible area. Tests_Change copies
    // them from here when row 0 is chosen, so that test is shown without reading a file. It is no
    // tab stop, or the keyboard focus would vanish from view.
    m_DefaultTest = new fw::Listbox(this, QStringLiteral("DefaultTest"));
    m_DefaultTest->setTextSize(12);
    m_DefaultTest->setTextUnit(0);
    m_DefaultTest->setBounds(497, 2, 562, 547);
    m_DefaultTest->setTextFont(QStringLiteral("Arial"));
    m_DefaultTest->setColumnCount(2);
    m_DefaultTest->setColumnWidths(QStringLiteral("50%, 50%"));
    m_DefaultTest->setGridLinesHorizontal(2);
    m_DefaultTest->setGridLinesVertical(2);
    m_DefaultTest->setTabStop(false);
    m_DefaultTest->setInitialValue(BuiltInTest::text());

    m_Tests = makeList(this, QStringLiteral("Tests"), QRect(20, 36, 120, 82), 1, 2, 0);
    m_Tests->setRequiresSelection(true);
    m_Tests->setTabIndex(5);
    connect(m_Tests, &fw::Listbox::Change, this, &Maintenance::Tests_Change);

    m_StaticText4
        = makeLabel(this, QStringLiteral("StaticText4"), QRect(20, 14, 120, 22), QStringLiteral("Tests"), 2, true);
    m_StaticText5 = makeLabel(this, QStringLiteral("StaticText5"), QRect(20, 168, 425, 22), kHeading, 1, true);
    m_StaticText6
        = makeLabel(this, QStringLiteral("StaticText6"), QRect(20, 144, 74, 20), QStringLiteral("Test Name:"), 3, true);

    m_TestName = new fw::TextField(this, QStringLiteral("TestName"));
    m_TestName->setTextUnit(0);
    m_TestName->setBounds(99, 143, 133, 22);
    m_TestName->setText(QString());
    m_TestName->setAlignment(2);
    // The same 15 characters that testNameOf keeps of an imported file's name. Change both
    // together.
    m_TestName->setLimitText(15);
    m_TestName->setAcceptTabs(false);
    m_TestName->setReadOnly(false);
    m_TestName->setTabIndex(9);

    m_DeleteTest
        = makeButton(this, QStringLiteral("DeleteTest"), QRect(152, 15, 105, 20), QStringLiteral("Delete Test"), 10);
    connect(m_DeleteTest, &fw::PushButton::Action, this, &Maintenance::DeleteTest_Action);

    m_Line1 = makeLine(this, QStringLiteral("Line1"), QPoint(21, 134), QPoint(445, 134));

    m_QField = makeArea(this, QStringLiteral("QField"), QRect(20, 319, 203, 182), 11);
    // Both text fields lead to cardButtonsFollowTheFields, which looks at the two of them
    // together, so it makes no difference which one is filled first.
    connect(m_QField, &fw::TextArea::TextChange, this, &Maintenance::QField_TextChange);
    m_AField = makeArea(this, QStringLiteral("AField"), QRect(235, 319, 210, 182), 12);
    connect(m_AField, &fw::TextArea::TextChange, this, &Maintenance::AField_TextChange);

    m_StaticText8 = makeLabel(
        this, QStringLiteral("StaticText8"), QRect(20, 299, 203, 20), QStringLiteral("Current Question"), 2, true);
    m_StaticText9 = makeLabel(
        this, QStringLiteral("StaticText9"), QRect(235, 299, 210, 20), QStringLiteral("Current Answer"), 2, true);

    // The three card buttons start disabled because the fields are empty and no card is selected.
    // cardButtonsFollowTheFields enables them.
    m_AddQA = makeButton(this, QStringLiteral("AddQA"), QRect(21, 517, 102, 20), QStringLiteral("Add Q/A"), 15);
    m_AddQA->setEnabled(false);
    connect(m_AddQA, &fw::PushButton::Action, this, &Maintenance::AddQA_Action);
    m_DeleteQA
        = makeButton(this, QStringLiteral("DeleteQA"), QRect(176, 517, 102, 20), QStringLiteral("Delete Q/A"), 16);
    m_DeleteQA->setEnabled(false);
    connect(m_DeleteQA, &fw::PushButton::Action, this, &Maintenance::DeleteQA_Action);

    m_Line2 = makeLine(this, QStringLiteral("Line2"), QPoint(290, 16), QPoint(290, 50));

    m_UpdateQA
        = makeButton(this, QStringLiteral("UpdateQA"), QRect(343, 517, 102, 20), QStringLiteral("Update Q/A"), 17);
    m_UpdateQA->setEnabled(false);
    connect(m_UpdateQA, &fw::PushButton::Action, this, &Maintenance::UpdateQA_Action);

    m_Line3 = makeLine(this, QStringLiteral("Line3"), QPoint(153, 49), QPoint(437, 51));

    m_StaticText10 = makeLabel(this, QStringLiteral("StaticText10"), QRect(153, 51, 292, 84), kInstructions, 2, true);
    m_StaticText10->setMultiline(true);

    m_ClearInfo
        = makeButton(this, QStringLiteral("ClearInfo"), QRect(345, 145, 100, 20), QStringLiteral("Clear Info"), 20);
    connect(m_ClearInfo, &fw::PushButton::Action, this, &Maintenance::ClearInfo_Action);

    // Shows the position of the selected card, counted from 1. TestLB_Change writes it, and the
    // handlers that empty or reload the editor blank it.
    m_RowNo = makeLabel(this, QStringLiteral("RowNo"), QRect(206, 299, 48, 20), QString(), 2, false);
}

// ---- Opening and closing

void Maintenance::Event_Open()
{
    // The control panel ends a running practice and switches its snooze timer off.
    Q_EMIT maintenanceNews()->Opened();
    // Appends to the Tests list without clearing it, so a second call on the same window would
    // list each test twice.
    getIndex();
    Tests()->SetFocus();
}

// The index is written before the test for quitting, so it reaches the disk on the way out as
// well. Only the news to the listeners is left out then.
void Maintenance::Event_Close()
{
    // An index that could not be read is not written back from a list that never had it.
    if (m_indexRead)
        saveIndex();
    // Quitting closes the control panel first; making a new one now would keep the
    // program alive.
    if (fw::quitRequested())
        return;
    // The names go out in list order. An index that could not be read gives an empty list, since
    // the rows of this window would then say nothing about the tests on disk.
    Q_EMIT maintenanceNews()->Closed(m_indexRead ? testNames() : QStringList());
}

// ---- The store, on this window's lists

QStringList Maintenance::testNames() const
{
    // Row order becomes the order in the index file, so row 0 has to stay the built-in test;
    // indexRefusal checks this before a test is stored or deleted.
    QStringList names;
    names.reserve(Tests()->ListCount());
    for (int row = 0; row < Tests()->ListCount(); ++row)
        names << Tests()->Cell(row, 0);
    return names;
}

void Maintenance::showCard(const TestStore::Card& card)
{
    // AddRow fills the question column of a new last row and LastIndex then names that row for the
    // answer. Nothing may add a row between the two calls, or the answer would land beside another
    // question.
    TestLB()->AddRow(card.question);
    TestLB()->setCell(TestLB()->LastIndex(), 1, card.answer);
}

TestStore::Cards Maintenance::editorCards() const
{
    // Takes the cards from the list and not from the two text fields. Text typed there but not yet
    // added or updated is not part of what gets saved.
    TestStore::Cards cards;
    cards.reserve(static_cast<size_t>(TestLB()->ListCount()));
    for (int row = 0; row < TestLB()->ListCount(); ++row)
        cards.push_back({ TestLB()->Cell(row, 0), TestLB()->Cell(row, 1) });
    return cards;
}

void Maintenance::getIndex()
{
    // Whatever names were read are listed even when a flag is false, so that the user still sees
    // them. The flags are kept for later: indexRefusal blocks changes on either, and Event_Close
    // skips its write when the index was not read.
    TestStore::Index index = TestStore::readIndex();
    m_indexRead = index.read;
    m_indexUtf8 = index.utf8;
    for (const QString& name : index.names)
        Tests()->AddRow(name);
}

TestStore::Written Maintenance::saveIndex()
{
    // Writes the whole list as it stands, so callers change the rows first and save after.
    // storeTest and DeleteTest_Action put the rows back when the result is not Yes.
    return TestStore::saveIndex(testNames());
}

void Maintenance::getFileData()
{
    // Needs a selected row. Tests_Change is the caller and has ruled out -1 as well as row 0,
    // whose cards come from DefaultTest.
    const QString name = Tests()->Cell(Tests()->ListIndex(), 0);
    TestName()->setText(name);
    TestLB()->DeleteAllRows();
    // The cards arrive one at a time through the callback and are appended by showCard, which is
    // why the old rows are removed before the reading starts.
    TestStore::readFileData(name, [this](TestStore::Card&& card) { showCard(card); });
}

bool Maintenance::saveFileData()
{
    // No replaced rows are passed, so the name must not be in the Tests list yet; otherwise it
    // would be listed twice.
    return storeTest(TestName()->Text(), editorCards(), {});
}

QString Maintenance::indexRefusal() const
{
    // The result is a cause for notSaved or notDeleted, and an empty string means that the index
    // may be written. Whether it was read comes first, because the rows of an unread index cannot
    // be judged by the later checks.
    if (!m_indexRead)
        return kIndexNotRead;
    if (!m_indexUtf8)
        return kIndexNotUtf8;
    // Written without the built-in test first, the index would lose it for good.
    if (Tests()->ListCount() == 0 || Tests()->Cell(0, 0) != TestStore::builtInName())
        return kIndexWithoutBridgeBids;
    return QString();
}

// The test's file is written first, so a replaced test's old file and row stay until the
// new one is safely on disk; replacedRows are the rows of Tests it replaces. Whatever
// fails, the message says what the disk holds.
bool Maintenance::storeTest(const QString& name, const TestStore::Cards& cards, const std::vector<int>& replacedRows)
{
    // Asked before any file is touched, so a refusal here can truthfully say that nothing was
    // changed.
    const QString refusal = indexRefusal();
    if (!refusal.isEmpty()) {
        fw::MsgBox(notSaved(refusal, QStringLiteral("Nothing was changed.")));
        return false;
    }
    const fw::FolderItemPtr file = TestStore::testFile(name);
    // Has to be found out before saveFileData, which creates the file. The undo below needs it to
    // tell a new file, which may be deleted again, from one that was there before.
    const bool existed = file && file->Exists();
    switch (TestStore::saveFileData(name, cards)) {
    case TestStore::Written::Yes:
        break;
    case TestStore::Written::KeptNotUtf8:
        fw::MsgBox(notSaved(QStringLiteral("its file (") + name
                + QStringLiteral(".txt) holds text that is not UTF-8, which writing it again would lose"),
            QStringLiteral("Nothing was changed.")));
        return false;
    case TestStore::Written::No:
        fw::MsgBox(kNotSaved);
        return false;
    }
    // Rows are removed from the last to the first, so the numbers still to come stay right. With
    // rows 2 and 5, row 5 goes first and 2 still means the same test; the other way round, 5 would
    // have become 4. This needs replacedRows in ascending order, as SaveTest_Action collects them.
    // Prepending puts the names into that same order.
    QStringList replaced;
    for (auto row = replacedRows.rbegin(); row != replacedRows.rend(); ++row) {
        replaced.prepend(Tests()->Cell(*row, 0));
        Tests()->RemoveRow(*row);
    }
    // The test goes to the end of the list, so one that is replaced moves there from its old
    // place.
    Tests()->AddRow(name);
    const TestStore::Written written = saveIndex();
    if (written != TestStore::Written::Yes) {
        // The list stays what the index on disk says.
        Tests()->RemoveRow(Tests()->ListCount() - 1);
        // The reverse of the removal, in ascending order: with rows 2 and 5, inserting at 2 first
        // moves the later rows down, and 5 is then the old place again. The new row at the end was
        // removed before, so the list matches the index on disk.
        for (size_t i = 0; i < replacedRows.size(); ++i)
            Tests()->InsertRow(replacedRows[i], replaced.at(static_cast<qsizetype>(i)));
        // A new test's file goes again; a file that was there holds the new cards now.
        if (!existed && file->Delete())
            fw::MsgBox(notSaved(cause(written), QStringLiteral("The list is as it was.")));
        else
            fw::MsgBox(QStringLiteral("The cards were saved in the file \"") + name + QStringLiteral(".txt\", but ")
                + cause(written) + QStringLiteral(", so the list of tests is as it was."));
        return false;
    }
    // Left until the index is on disk. Had that write failed, the restored rows would still need
    // their old files.
    TestStore::deleteOtherCases(name);
    return true;
}

// ---- Choosing, saving, deleting and importing tests

void Maintenance::Tests_Change(fw::Listbox*)
{
    // Without a selection nothing is cleared here. SaveTest_Action and ClearInfo_Action, which set
    // the index to -1, empty the editor themselves.
    const int i = Tests()->ListIndex();
    if (i == -1)
        return;
    if (i > 0)
        DeleteTest()->setDefault(true);
    // The row number alone decides: row 0 is filled from DefaultTest, any other row from the
    // test's own file.
    if (i != 0) {
        getFileData();
    } else {
        TestName()->setText(Tests()->Cell(0, 0));
        TestLB()->DeleteAllRows();
        for (int row = 0; row < DefaultTest()->ListCount(); ++row) {
            TestLB()->AddRow(DefaultTest()->Cell(row, 0));
            TestLB()->setCell(TestLB()->LastIndex(), 1, DefaultTest()->Cell(row, 1));
        }
    }
    // The cards just loaded have no selected row yet, so the number is blank, the list starts at
    // its top and the three card buttons wait for a choice.
    RowNo()->setText(QString());
    TestLB()->setScrollPosition(0);
    AddQA()->setEnabled(false);
    DeleteQA()->setEnabled(false);
    UpdateQA()->setEnabled(false);
}

void Maintenance::SaveTest_Action(fw::PushButton*)
{
    const QString name = TestName()->Text();
    // Refusing the built-in name also empties the editor, unlike the refusals further down, which
    // leave the cards in place so that the name can be corrected.
    if (fw::TextEquals(name, kBridgeBids)) {
        fw::MsgBox(kCannotReplace);
        Tests()->setListIndex(-1);
        TestLB()->DeleteAllRows();
        QField()->setText(QString());
        AField()->setText(QString());
        TestName()->setText(QString());
        return;
    }
    // Counts the cards in the list. A question and answer still in the text fields do not make a
    // test until Add Q/A was clicked.
    if (name.isEmpty() || TestLB()->ListCount() == 0) {
        fw::MsgBox(kNothingToAdd);
        return;
    }
    if (!TestStore::isTestName(name)) {
        fw::MsgBox(kNoTestName);
        return;
    }
    // Collects the matching rows from the top down, which gives the ascending order storeTest
    // relies on. The question is asked for each match, and nothing has been changed yet, so one
    // refusal leaves all of them as they were.
    std::vector<int> replaced;
    for (int row = 0; row < Tests()->ListCount(); ++row) {
        if (!fw::TextEquals(Tests()->Cell(row, 0), name))
            continue;
        if (fw::MsgBox(kReplace, kConfirm) != 1)
            return;
        replaced.push_back(row);
    }
    // When storing fails the editor keeps its name and cards, so the user can try again without
    // typing them anew. It is emptied after a success alone.
    if (!storeTest(name, editorCards(), replaced))
        return;
    TestLB()->DeleteAllRows();
    QField()->setText(QString());
    AField()->setText(QString());
    TestName()->setText(QString());
    RowNo()->setText(QString());
    Tests()->setListIndex(-1);
    Tests()->SetFocus();
}

void Maintenance::DeleteTest_Action(fw::PushButton*)
{
    const int row = Tests()->ListIndex();
    if (row < 0) {
        fw::MsgBox(kSelectTest);
        return;
    }
    // Copied before the row is removed: it is needed afterwards to put the row back or to delete
    // the file.
    const QString name = Tests()->Cell(row, 0);
    if (fw::TextEquals(name, kBridgeBids)) {
        fw::MsgBox(kCannotDeleteTest);
        return;
    }
    // Checked before the user is asked, so that nobody confirms a deletion that cannot be carried
    // out.
    const QString refusal = indexRefusal();
    if (!refusal.isEmpty()) {
        fw::MsgBox(notDeleted(refusal));
        return;
    }
    if (fw::MsgBox(QStringLiteral("Are you sure that you want to delete test named ") + name
                + QStringLiteral(" and its data?"),
            kConfirm)
        != 1)
        return;
    // saveIndex writes the list as it stands, so the row has to be gone before the call.
    Tests()->RemoveRow(row);
    // The index goes first: should it fail, the test is still listed and keeps its file.
    const TestStore::Written written = saveIndex();
    if (written != TestStore::Written::Yes) {
        // Put back at its old row and not at the end, because the order of the list is the order
        // of the index.
        Tests()->InsertRow(row, name);
        fw::MsgBox(notDeleted(cause(written)));
        return;
    }
    // Delete Test became the default button when a test was chosen. With that test gone, the role
    // is taken back.
    DeleteTest()->setDefault(false);
    DeleteQA()->setEnabled(false);
    TestName()->setText(QString());
    TestLB()->DeleteAllRows();
    // By now the index on disk no longer names the test, so removing its file cannot leave a
    // listed test without cards.
    TestStore::deleteTestFile(name);
    RowNo()->setText(QString());
}

void Maintenance::LoadTestFile_Action(fw::PushButton*)
{
    getNewFileData();
}

void Maintenance::getNewFileData()
{
    fw::OpenDialog dialog;
    dialog.setInitialDirectory(importFolder());
    dialog.setTitle(QStringLiteral("Select a Text file"));
    const fw::FolderItemPtr file = dialog.ShowModal();
    if (!file)
        return;
    // The name is judged in full before the file is read: too short, the built-in name, not
    // allowed as a test name, or already listed. Each case ends with its own message and an
    // unchanged editor.
    const QString name = testNameOf(file->Name());
    if (name.isEmpty()) {
        fw::MsgBox(kShortFileName);
        return;
    }
    if (fw::TextEquals(name, kBridgeBids)) {
        fw::MsgBox(kDefaultName);
        return;
    }
    if (!TestStore::isTestName(name)) {
        fw::MsgBox(kNoTestName);
        return;
    }
    // An import does not offer to replace a test as SaveTest_Action does; a name already listed is
    // refused. This also lets storeTest be called below without replaced rows.
    for (int row = 0; row < Tests()->ListCount(); ++row) {
        if (fw::TextEquals(Tests()->Cell(row, 0), name)) {
            fw::MsgBox(kUsedName);
            return;
        }
    }
    // Read whole before the editor changes, so that a file that is no UTF-8 text is
    // refused with nothing changed.
    const bool exists = file->Exists();
    TestStore::CardsRead read = TestStore::readCards(file);
    if (!read.read) {
        fw::MsgBox(kUnreadable);
        return;
    }
    if (!read.utf8) {
        fw::MsgBox(kNotUtf8);
        return;
    }
    // From here on the editor shows the import. If the file was not there when it was looked for,
    // the name stays over an empty card list and nothing is stored.
    TestName()->setText(name);
    TestLB()->DeleteAllRows();
    if (!exists)
        return;
    // The cards are shown before they are stored, so after a failed storeTest they are still in
    // the editor and Save Test can be tried again.
    for (const TestStore::Card& card : read.cards)
        showCard(card);
    // Stored from the cards as read, the same that the editor shows now, so that a long
    // card is not copied out of the list once more.
    storeTest(name, read.cards, {});
}

// ---- Editing cards

bool Maintenance::TestLB_CellClick(fw::Listbox*, int row, int, int, int)
{
    // Fills the fields on any click, whether or not it changes the selection. Text in the fields
    // that was not yet added or updated is replaced.
    QField()->setText(TestLB()->Cell(row, 0));
    AField()->setText(TestLB()->Cell(row, 1));
    // The list goes on with the click: it selects the row or starts a drag.
    return false;
}

void Maintenance::TestLB_CellGotFocus(fw::Listbox*, int row, int)
{
    // Row -1 means that no cell has the focus, so no card is being edited. Real rows need nothing
    // here: TestLB_CellClick and TestLB_Change fill the fields.
    if (row == -1) {
        QField()->setText(QString());
        AField()->setText(QString());
    }
}

void Maintenance::TestLB_Change(fw::Listbox*)
{
    const int r = TestLB()->ListIndex();
    if (r >= 0) {
        QField()->setText(TestLB()->Cell(r, 0));
        AField()->setText(TestLB()->Cell(r, 1));
        QField()->Refresh();
        AField()->Refresh();
        // Rows count from 0 and the user's numbers from 1, so row 0 shows "1". "0" therefore
        // stands for no selected card.
        RowNo()->setText(fw::Str(static_cast<int32_t>(r + 1)));
    } else {
        QField()->setText(QString());
        AField()->setText(QString());
        RowNo()->setText(QStringLiteral("0"));
    }
}

void Maintenance::cardButtonsFollowTheFields()
{
    // With both fields empty, Add and Update go off. With both filled, a selected card allows
    // Update and Delete, and no selection allows Add. With one filled, the buttons stay as they
    // are: typing a question into empty fields changes nothing, and the first letter of the answer
    // enables Add. Delete is not switched off here; the handlers that remove or reload cards do
    // that.
    const bool question = !QField()->Text().isEmpty();
    const bool answer = !AField()->Text().isEmpty();
    if (!question && !answer) {
        AddQA()->setEnabled(false);
        UpdateQA()->setEnabled(false);
    } else if (question && answer) {
        if (TestLB()->ListIndex() >= 0) {
            UpdateQA()->setEnabled(true);
            DeleteQA()->setEnabled(true);
        } else {
            AddQA()->setEnabled(true);
        }
    }
}

void Maintenance::QField_TextChange(fw::TextArea*)
{
    cardButtonsFollowTheFields();
}

void Maintenance::AField_TextChange(fw::TextArea*)
{
    cardButtonsFollowTheFields();
}

void Maintenance::AddQA_Action(fw::PushButton*)
{
    // The name in the TestName field decides, not the selected test. Once the user types another
    // name there, the built-in cards can be edited and saved as a new test.
    if (fw::TextEquals(TestName()->Text(), kBridgeBids)) {
        fw::MsgBox(kCannotAdd);
        return;
    }
    // Checked again although the button follows the fields, because the button keeps its state
    // while just one of them is filled.
    if (QField()->Text().isEmpty() || AField()->Text().isEmpty()) {
        fw::MsgBox(kBothForAdd);
        return;
    }
    // Changes the list in the editor alone; the test's file gets the card when Save Test is
    // clicked.
    TestLB()->AddRow(cardText(QField()->Text()));
    TestLB()->setCell(TestLB()->LastIndex(), 1, cardText(AField()->Text()));
    QField()->setText(QString());
    AField()->setText(QString());
    QField()->SetFocus();
}

void Maintenance::UpdateQA_Action(fw::PushButton*)
{
    if (fw::TextEquals(TestName()->Text(), kBridgeBids)) {
        fw::MsgBox(kCannotChange);
        return;
    }
    // An empty list means that no test is loaded, which deserves a different hint from a loaded
    // test without a selected card.
    if (TestLB()->ListCount() == 0) {
        fw::MsgBox(kSelectTest);
        return;
    }
    const int row = TestLB()->ListIndex();
    if (row < 0) {
        fw::MsgBox(kSelectQuestion);
        return;
    }
    if (QField()->Text().isEmpty() || AField()->Text().isEmpty()) {
        fw::MsgBox(kBothForUpdate);
        return;
    }
    // The card is overwritten in its own row, so it keeps its place in the test and the row number
    // stays valid for both calls.
    TestLB()->setCell(row, 0, cardText(QField()->Text()));
    TestLB()->setCell(row, 1, cardText(AField()->Text()));
    QField()->setText(QString());
    AField()->setText(QString());
    TestLB()->SetFocus();
}

void Maintenance::DeleteQA_Action(fw::PushButton*)
{
    if (fw::TextEquals(TestName()->Text(), kBridgeBids)) {
        fw::MsgBox(kCannotDeleteCard);
        return;
    }
    if (fw::MsgBox(kDeleteCard, kConfirm) != 1)
        return;
    if (TestLB()->ListCount() == 0) {
        fw::MsgBox(kSelectTest);
        return;
    }
    // Read after the question has been answered, so it is the selection at the moment of the
    // removal.
    const int row = TestLB()->ListIndex();
    if (row < 0) {
        fw::MsgBox(kSelectQuestion);
        return;
    }
    // Takes the card out of the editor's list. The file on disk keeps it until Save Test is
    // clicked.
    TestLB()->RemoveRow(row);
    QField()->setText(QString());
    AField()->setText(QString());
    RowNo()->setText(QString());
    // The fields are empty and the card is gone. cardButtonsFollowTheFields enables the button
    // again once a selected card fills both fields.
    DeleteQA()->setEnabled(false);
}

void Maintenance::ClearInfo_Action(fw::PushButton*)
{
    // Returns the editor to its empty state without touching the disk; cards not yet saved are
    // dropped without a question. All parts are cleared here one by one, because Tests_Change does
    // nothing for the index -1.
    Tests()->setListIndex(-1);
    TestLB()->DeleteAllRows();
    QField()->setText(QString());
    AField()->setText(QString());
    AddQA()->setEnabled(false);
    UpdateQA()->setEnabled(false);
    // Needed in addition to emptying the fields, since cardButtonsFollowTheFields switches off Add
    // and Update but not Delete.
    DeleteQA()->setEnabled(false);
    TestName()->setText(QString());
    RowNo()->setText(QString());
    TestName()->SetFocus();
}

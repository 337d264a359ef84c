// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing, saving, deleting and importing tests in the maintenance window, and what
// reaches the data folder and the control panel.
#include "core/Window1.h"
#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/TextArea.h"
#include "framework/TextField.h"
#include "library/Maintenance.h"
#include "tests/support/Drive.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Harness.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// The tests compare these strings whole with the texts that the dialogs record. A change of one
// character in the application's wording, even one of the double spaces between sentences, has to
// be made here too.
const QString kCannotReplace = QStringLiteral("You cannot replace the Bridge Bids test!");
const QString kNothingToAdd = QStringLiteral("You have not prepared a test to add!");
const QString kReplace = QStringLiteral("You already have a test with this name.  Do you want to replace it?");
const QString kSelectTest = QStringLiteral("First, select a Test!");
const QString kCannotDelete = QStringLiteral("You cannot delete the default Bridge Bids test!");
const QString kDefaultName = QStringLiteral("That is the name of the default test.  Try another name.");
const QString kUsedName = QStringLiteral("That name has already been used.  Try another name.");
const QString kNoTestName = QStringLiteral(
    "That name cannot be used for a test: a test name may not hold a \"/\" or a line end, nor be \".\", \"..\", "
    "\"testindex\" or \"torvane\".  Try another name.");
const QString kShortFileName = QStringLiteral("That file name is too short to give a test name: the name is the file "
                                              "name less its last four characters.  Rename the file and try again.");
const QString kNotUtf8 = QStringLiteral("That file is not UTF-8 text, so some of its letters would be lost.  Save it "
                                        "as UTF-8 text and try again.  Nothing was imported.");
const QString kNotSaved
    = QStringLiteral("The test could not be saved: its file could not be written.  Nothing was changed.");
const QString kIndexNotSaved = QStringLiteral("The test could not be saved: the list of tests (testindex.txt) could "
                                              "not be written.  The list is as it was.");
const QString kNotDeleted = QStringLiteral("The test could not be deleted: the list of tests (testindex.txt) could not "
                                           "be written.  The test is kept.");
// The file name is part of the text, so this message fits only a failed replacement of the test
// Spanish.
const QString kCardsSavedNotListed = QStringLiteral("The cards were saved in the file \"Spanish.txt\", but the list of "
                                                    "tests (testindex.txt) could not be written, so the list of tests "
                                                    "is as it was.");

// The name goes in exactly as the list shows it, so a test for another row has to pass that row's
// own spelling.
QString deleteQuestion(const QString& name)
{
    return QStringLiteral("Are you sure that you want to delete test named ") + name + QStringLiteral(" and its data?");
}

// Reads column 0 from top to bottom, so a comparison with the result checks the order of the tests
// as well as their names. An empty list gives an empty result.
QStringList namesOf(const fw::Listbox* list)
{
    QStringList names;
    for (int r = 0; r < list->ListCount(); ++r)
        names << list->Cell(r, 0);
    return names;
}

} // namespace

// QTest runs init and cleanup around every test function, and around every row of one that has a
// _data partner. Each run therefore starts from the same three tests with the maintenance window
// open, and may change files and widgets freely. Results are read in three places: the widgets,
// the bytes in the data folder, and the texts and flags recorded by the harness's dialogs.
class TestManagementTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void choosingATestFillsTheEditor();
    void rowZeroIsTheBuiltInTestWhateverItSays();
    void savingANewTestAppendsItAndClearsTheEditor();
    void replacingATestMovesItToTheEnd();
    void replacingInAnotherLetterCaseLeavesOneFile();
    void twoRowsOfOneNameAreBothConfirmedFirst();
    void theBuiltInTestSavedUnderAnotherName();
    void deletingATest();
    void deletingATestWhoseFileIsGone();
    void refusalsAndCancelsChangeNothing_data();
    void refusalsAndCancelsChangeNothing();
    void savingBridgeBidsInAnyCaseEmptiesTheEditor();
    void importNames_data();
    void importNames();
    void importReadsUpToTheFirstEmptyLine_data();
    void importReadsUpToTheFirstEmptyLine();
    void importStartsInTheDocumentsFolder();
    void failedWritesKeepTheFilesAndSaySo_data();
    void failedWritesKeepTheFilesAndSaySo();
    void closingRefillsTheControlPanel();
    void anIndexGoneWhileRunningIsNotWrittenEmpty_data();
    void anIndexGoneWhileRunningIsNotWrittenEmpty();
    void aNameThatIsNotUtf8IsKeptThroughReadCloseAndRead();
    void anIndexWithoutBridgeBidsFirstIsNeverRewritten();
    void leftoversOfInterruptedWritesGoAtStart();

private:
    // Only prepares an import: the file is written and its path queued. Nothing reaches the
    // application until LoadTestFile is pushed.
    QString importFile(const QString& name, const QByteArray& bytes);
    std::unique_ptr<support::Harness> h;
    // Files to import live in a folder of their own, so creating one doesn't show up in a snapshot
    // of the data folder.
    std::unique_ptr<QTemporaryDir> m_files;
    // The word class is needed because a function of the same name, which returns the window,
    // hides the type. The pointer is not owned, and must be fetched again whenever a test closes
    // the window and opens another.
    class Maintenance* m = nullptr;
};

// The order matters: the index and the card files are written before start, so that the program
// finds them when it comes up, and the maintenance window is opened after that. Rows are then 0
// Bridge Bids, 1 Spanish and 2 French, and the tests rely on these numbers.
void TestManagementTest::init()
{
    h = std::make_unique<support::Harness>();
    m_files = std::make_unique<QTemporaryDir>();
    h->config.writeData(QStringLiteral("testindex.txt"), "Bridge Bids\nSpanish\nFrench\n");
    h->config.writeData(QStringLiteral("Spanish.txt"), "uno\tone\ndos\ttwo\n");
    h->config.writeData(QStringLiteral("French.txt"), "un\tone\n");
    h->start();
    support::chooseMenuItem(Window1(), QStringLiteral("MaintenanceShowMaintenance"));
    m = Maintenance();
    // Drops whatever was recorded while starting, so that a test can compare the complete list of
    // texts with its own actions. Both lists are cleared together because entry i of one belongs
    // to entry i of the other.
    h->dialogs.texts.clear();
    h->dialogs.flags.clear();
}

// The pointer m is left as it is, and init sets it again before the next test function runs.
void TestManagementTest::cleanup()
{
    h.reset();
    m_files.reset();
}

// A file to import, answered to the open dialog.
QString TestManagementTest::importFile(const QString& name, const QByteArray& bytes)
{
    const QString path = m_files->path() + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    // Appended rather than assigned, so several files can be queued for several pushes. With
    // nothing queued, the open dialog counts as cancelled.
    h->dialogs.chosenFiles << path;
    return path;
}

void TestManagementTest::choosingATestFillsTheEditor()
{
    // Focus may settle only once events have been processed, so this polls instead of comparing
    // once.
    QTRY_COMPARE(m->widget()->focusWidget(), m->Tests()->widget());
    // The editor is first put in a state that choosing a test has to undo: a stray row, a row
    // number and an enabled button. Without this, the checks after the click would pass on a
    // window that had done nothing.
    m->TestLB()->AddRow(QStringLiteral("unsaved"));
    m->RowNo()->setText(QStringLiteral("7"));
    m->AddQA()->setEnabled(true);
    m->QField()->setText(QStringLiteral("kept"));
    support::clickRow(m->Tests(), 1);
    QCOMPARE(m->TestName()->Text(), QStringLiteral("Spanish"));
    QCOMPARE(support::rowsOf(m->TestLB()), (QStringList { "uno|one", "dos|two" }));
    QVERIFY(m->RowNo()->Text().isEmpty());
    QVERIFY(!m->AddQA()->Enabled());
    QCOMPARE(m->TestLB()->ScrollPosition(), 0);
    // Delete becomes the default button for a row other than 0. The next test function checks that
    // row 0 doesn't do this.
    QVERIFY(m->DeleteTest()->Default());
    // Choosing a test leaves the fields alone.
    QCOMPARE(m->QField()->Text(), QStringLiteral("kept"));
    // A test without a file has no cards.
    QFile::remove(h->config.dataPath() + QStringLiteral("/French.txt"));
    // The file was removed after the window opened, so an empty card list here also shows that
    // cards are read when a row is chosen, not kept from the opening. The missing file brings up
    // no message.
    support::clickRow(m->Tests(), 2);
    QCOMPARE(m->TestName()->Text(), QStringLiteral("French"));
    QCOMPARE(m->TestLB()->ListCount(), 0);
    QVERIFY(h->dialogs.texts.isEmpty());
}

// The built-in test is recognised by its row number, not its text. With the cell renamed, the name
// field shows the new text, yet the cards still come from DefaultTest.
void TestManagementTest::rowZeroIsTheBuiltInTestWhateverItSays()
{
    m->Tests()->setCell(0, 0, QStringLiteral("Something Else"));
    m->Tests()->setListIndex(0);
    QCOMPARE(m->TestName()->Text(), QStringLiteral("Something Else"));
    QCOMPARE(support::rowsOf(m->TestLB()), support::rowsOf(m->DefaultTest()));
    QVERIFY(!m->DeleteTest()->Default());
}

void TestManagementTest::savingANewTestAppendsItAndClearsTheEditor()
{
    // No row is chosen beforehand, so the name is new and the cards come only from the two pushes
    // of AddQA below.
    m->TestName()->setText(QStringLiteral("German"));
    for (const char* q : { "eins", "zwei" }) {
        m->QField()->setText(QString::fromLatin1(q));
        m->AField()->setText(QStringLiteral("number"));
        m->AddQA()->Push();
    }
    m->SaveTest()->Push();
    QVERIFY(h->dialogs.texts.isEmpty());
    // The format of a card file: one line per card, made of the question, a tab, the answer and a
    // line feed. The index holds one name per line in the order of the list, with the built-in
    // test first.
    QCOMPARE(h->config.readData(QStringLiteral("German.txt")), QByteArray("eins\tnumber\nzwei\tnumber\n"));
    QCOMPARE(h->config.readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids\nSpanish\nFrench\nGerman\n"));
    QCOMPARE(namesOf(m->Tests()), (QStringList { "Bridge Bids", "Spanish", "French", "German" }));
    QCOMPARE(m->TestLB()->ListCount(), 0);
    QVERIFY(m->TestName()->Text().isEmpty() && m->QField()->Text().isEmpty() && m->AField()->Text().isEmpty());
    QVERIFY(m->RowNo()->Text().isEmpty());
    // After a save no row is selected, so saving or deleting again requires a new choice. The
    // focus goes back to the list for that purpose.
    QCOMPARE(m->Tests()->ListIndex(), -1);
    QCOMPARE(m->widget()->focusWidget(), m->Tests()->widget());
}

void TestManagementTest::replacingATestMovesItToTheEnd()
{
    // Choosing the row loads Spanish with its two cards and puts its name in the field. The card
    // added below is the third, and saving under the unchanged name is what raises the question.
    m->Tests()->setListIndex(1);
    m->QField()->setText(QStringLiteral("tres"));
    m->AField()->setText(QStringLiteral("three"));
    m->AddQA()->Push();
    m->SaveTest()->Push();
    // No answer was queued, and the replacement still goes through: an unqueued question is
    // answered with consent.
    QCOMPARE(h->dialogs.texts, QStringList { kReplace });
    QCOMPARE(h->dialogs.flags, QList<int> { 305 });
    QCOMPARE(h->config.readData(QStringLiteral("Spanish.txt")), QByteArray("uno\tone\ndos\ttwo\ntres\tthree\n"));
    // Replacing removes the old row and appends the name, so Bridge Bids, Spanish, French becomes
    // Bridge Bids, French, Spanish, on disk as well as in the list.
    QCOMPARE(h->config.readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids\nFrench\nSpanish\n"));
    QCOMPARE(namesOf(m->Tests()), (QStringList { "Bridge Bids", "French", "Spanish" }));
    QCOMPARE(m->TestLB()->ListCount(), 0);
}

void TestManagementTest::replacingInAnotherLetterCaseLeavesOneFile()
{
    m->Tests()->setListIndex(1);
    // Names are matched without regard to letter case, but stored as typed. On a file system that
    // tells cases apart, a save that only wrote SPANISH.txt would leave Spanish.txt beside it.
    m->TestName()->setText(QStringLiteral("SPANISH"));
    m->SaveTest()->Push();
    QCOMPARE(h->dialogs.texts, QStringList { kReplace });
    QStringList files = QDir(h->config.dataPath()).entryList(QDir::Files);
    files.sort();
    QCOMPARE(files, (QStringList { "French.txt", "SPANISH.txt", "testindex.txt" }));
    QCOMPARE(h->config.readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids\nFrench\nSPANISH\n"));

    // Deleting finds the file letter case aside too.
    m->Tests()->setListIndex(2);
    h->config.writeData(QStringLiteral("spanish.txt"), "left\tover\n");
    m->DeleteTest()->Push();
    files = QDir(h->config.dataPath()).entryList(QDir::Files);
    files.sort();
    QCOMPARE(files, (QStringList { "French.txt", "testindex.txt" }));
}

void TestManagementTest::twoRowsOfOneNameAreBothConfirmedFirst()
{
    // An index edited by hand can list one test twice, in two letter cases.
    m->Tests()->AddRow(QStringLiteral("SPANISH"));
    // This file differs from Spanish.txt only in case, and holds another answer. The saved result
    // must come from neither of them.
    h->config.writeData(QStringLiteral("SPANISH.txt"), "uno\tONE\n");
    // A third spelling, equal to neither row, so both are found only by a comparison that ignores
    // case.
    m->TestName()->setText(QStringLiteral("spanish"));
    m->TestLB()->AddRow(QStringLiteral("new"));
    const auto disk = h->config.snapshot();
    // Cancel at the second question: nothing has changed yet.
    h->dialogs.answers = { 1, 2 };
    m->SaveTest()->Push();
    QCOMPARE(h->dialogs.texts, (QStringList { kReplace, kReplace }));
    QCOMPARE(h->config.snapshot(), disk);
    QCOMPARE(namesOf(m->Tests()), (QStringList { "Bridge Bids", "Spanish", "French", "SPANISH" }));
    QCOMPARE(m->TestLB()->ListCount(), 1);

    // With both agreed to, rows 1 and 3 go and the new name is appended: Bridge Bids, Spanish,
    // French, SPANISH becomes Bridge Bids, French, spanish. One file remains for it.
    h->dialogs.answers = { 1, 1 };
    m->SaveTest()->Push();
    QCOMPARE(namesOf(m->Tests()), (QStringList { "Bridge Bids", "French", "spanish" }));
    QStringList files = QDir(h->config.dataPath()).entryList(QDir::Files);
    files.sort();
    QCOMPARE(files, (QStringList { "French.txt", "spanish.txt", "testindex.txt" }));
    // A card without an answer still gets its tab, so the one row "new" is stored as the question,
    // a tab and a line feed.
    QCOMPARE(h->config.readData(QStringLiteral("spanish.txt")), QByteArray("new\t\n"));
}

void TestManagementTest::theBuiltInTestSavedUnderAnotherName()
{
    m->Tests()->setListIndex(0);
    // The name is changed after the row is chosen, because choosing fills in the name itself.
    // Under its own name the built-in test would be refused, but its cards may be copied under
    // another.
    m->TestName()->setText(QStringLiteral("Bids"));
    m->SaveTest()->Push();
    QVERIFY(h->dialogs.texts.isEmpty());
    const QList<QByteArray> lines = h->config.readData(QStringLiteral("Bids.txt")).split('\n');
    // There are 50 cards, each ended by a line feed, so splitting at line feeds gives 51 pieces,
    // the last one empty.
    QCOMPARE(lines.size(), 51);
    QCOMPARE(lines.first(),
        QByteArray("Your partner opens 2 Clubs. You have 0 High Card Points. What is your bid?\t"
                   "Use Steps and bid 2 Diamonds, indicating 0-3 points."));
    QCOMPARE(namesOf(m->Tests()).last(), QStringLiteral("Bids"));
}

void TestManagementTest::deletingATest()
{
    m->Tests()->setListIndex(1);
    // Selects a card and enables its delete button first, so the checks below can tell that
    // deleting the test resets the card editor too.
    m->TestLB()->setListIndex(0);
    m->RowNo()->setText(QStringLiteral("1"));
    m->DeleteQA()->setEnabled(true);
    m->DeleteTest()->Push();
    QCOMPARE(h->dialogs.texts, QStringList { deleteQuestion(QStringLiteral("Spanish")) });
    QCOMPARE(h->dialogs.flags, QList<int> { 305 });
    QCOMPARE(namesOf(m->Tests()), (QStringList { "Bridge Bids", "French" }));
    QCOMPARE(h->config.readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids\nFrench\n"));
    QVERIFY(!QFile::exists(h->config.dataPath() + QStringLiteral("/Spanish.txt")));
    QVERIFY(!m->DeleteTest()->Default());
    QVERIFY(!m->DeleteQA()->Enabled());
    QVERIFY(m->TestName()->Text().isEmpty());
    QCOMPARE(m->TestLB()->ListCount(), 0);
    QVERIFY(m->RowNo()->Text().isEmpty());
    // With no row selected now, Delete Test asks for one.
    m->DeleteTest()->Push();
    QCOMPARE(h->dialogs.texts.last(), kSelectTest);
}

// A missing card file is no obstacle to deletion: the question is asked as usual, no error
// follows, and the name leaves the index.
void TestManagementTest::deletingATestWhoseFileIsGone()
{
    QFile::remove(h->config.dataPath() + QStringLiteral("/French.txt"));
    m->Tests()->setListIndex(2);
    m->DeleteTest()->Push();
    QCOMPARE(h->dialogs.texts, QStringList { deleteQuestion(QStringLiteral("French")) });
    QCOMPARE(h->config.readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids\nSpanish\n"));
}

// QTest calls this once, before init has run for the first row, so no window exists yet. Each row
// therefore carries its preparation as a function that takes the test object, and the test
// function calls it later, when m is valid.
void TestManagementTest::refusalsAndCancelsChangeNothing_data()
{
    QTest::addColumn<std::function<void(TestManagementTest*)>>("setup");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("texts");
    using Setup = std::function<void(TestManagementTest*)>;
    // With cards set, row 1 is chosen first to load Spanish's cards, and only then is the name
    // overwritten. The other way round, choosing the row would replace the name under test. The
    // lambda keeps the bare pointer to the name, which is sound because the rows pass string
    // literals.
    auto named = [](const char* name, bool cards) -> Setup {
        return [=](TestManagementTest* t) {
            if (cards)
                t->m->Tests()->setListIndex(1);
            t->m->TestName()->setText(QString::fromUtf8(name));
        };
    };
    auto chosen = [](int row) -> Setup { return [=](TestManagementTest* t) { t->m->Tests()->setListIndex(row); }; };
    // The bytes are captured by value because the file isn't written until the row runs, long
    // after this call has returned.
    auto importing = [](const char* file, QByteArray bytes) -> Setup {
        return [=](TestManagementTest* t) { t->importFile(QString::fromUtf8(file), bytes); };
    };
    const QList<int> ok { 1 };
    const QList<int> cancel { 2 };
    // Either half missing is enough for the refusal: this row has cards but no name, and the next
    // has a name but no cards.
    QTest::newRow("save_no_name") << named("", true) << "SaveTest" << ok << QStringList { kNothingToAdd };
    QTest::newRow("save_no_cards") << named("Italian", false) << "SaveTest" << ok << QStringList { kNothingToAdd };
    // Reserved names are refused in any letter case: TestIndex.txt would stand for the index
    // itself on a file system that ignores case.
    QTest::newRow("save_index_name") << named("TestIndex", true) << "SaveTest" << ok << QStringList { kNoTestName };
    QTest::newRow("save_preferences_name") << named("torvane", true) << "SaveTest" << ok << QStringList { kNoTestName };
    QTest::newRow("save_slash") << named("../Escape", true) << "SaveTest" << ok << QStringList { kNoTestName };
    QTest::newRow("save_dotdot") << named("..", true) << "SaveTest" << ok << QStringList { kNoTestName };
    // The spelling in lower case matches French, so the question comes up. Cancelling keeps
    // French's file, although the editor holds Spanish's cards.
    QTest::newRow("save_replace_cancelled")
        << named("french", true) << "SaveTest" << cancel << QStringList { kReplace };
    QTest::newRow("delete_nothing_chosen") << chosen(-1) << "DeleteTest" << ok << QStringList { kSelectTest };
    QTest::newRow("delete_bridge_bids") << chosen(0) << "DeleteTest" << ok << QStringList { kCannotDelete };
    QTest::newRow("delete_cancelled") << chosen(2) << "DeleteTest" << cancel
                                      << QStringList { deleteQuestion(QStringLiteral("French")) };
    // Nothing is queued for the open dialog, so it returns without a file, and no message may
    // follow.
    QTest::newRow("import_cancelled") << Setup([](TestManagementTest*) {}) << "LoadTestFile" << ok << QStringList {};
    // The name comes from the file, and is compared with the existing tests in any letter case.
    // Unlike a save, an import never offers to replace: a name already in use is simply refused,
    // here and in the next row.
    QTest::newRow("import_bridge_bids") << importing("bridge BIDS.txt", "q\ta\n") << "LoadTestFile" << ok
                                        << QStringList { kDefaultName };
    QTest::newRow("import_used_name") << importing("SPANISH.txt", "q\ta\n") << "LoadTestFile" << ok
                                      << QStringList { kUsedName };
    // The last four characters are cut off whatever they are, so "abcd" leaves an empty name.
    QTest::newRow("import_four_characters")
        << importing("abcd", "q\ta\n") << "LoadTestFile" << ok << QStringList { kShortFileName };
    QTest::newRow("import_index_name") << importing("testindex.txt", "q\ta\n") << "LoadTestFile" << ok
                                       << QStringList { kNoTestName };
    // Cutting the last four characters from "..txt" leaves the single dot, one of the refused
    // names.
    QTest::newRow("import_dot") << importing("..txt", "q\ta\n") << "LoadTestFile" << ok << QStringList { kNoTestName };
    // The index has one name per line, so a name with a line feed in it would be read back as two
    // tests.
    QTest::newRow("import_line_feed") << importing("two\nlines.txt", "q\ta\n") << "LoadTestFile" << ok
                                      << QStringList { kNoTestName };
    // Latin-1: the letters would become U+FFFD in a third of the cards.
    QTest::newRow("import_latin1") << importing("Cafe.txt", "caf\xE9\tcoffee\nthe\ttea\nna\xEFve\tnaive\n")
                                   << "LoadTestFile" << ok << QStringList { kNotUtf8 };
}

void TestManagementTest::refusalsAndCancelsChangeNothing()
{
    QFETCH(std::function<void(TestManagementTest*)>, setup);
    QFETCH(QString, button);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, texts);
    // The preparation runs before anything is recorded, so the state compared at the end includes
    // its changes, and only the effects of the button count.
    setup(this);
    const QStringList tests = namesOf(m->Tests());
    const int chosenRow = m->Tests()->ListIndex();
    const QStringList cards = support::rowsOf(m->TestLB());
    const QString name = m->TestName()->Text();
    const auto disk = h->config.snapshot();
    h->dialogs.answers = answers;
    // The button is looked up by the name given in the row, which lets one body serve saving,
    // deleting and importing.
    qobject_cast<fw::PushButton*>(m->control(button))->Push();
    QCOMPARE(h->dialogs.texts, texts);
    // Questions that can be cancelled carry the flags 305 and plain notices carry 0. The loop
    // relies on texts and flags being recorded in step.
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(h->dialogs.flags.at(i), texts.at(i) == kReplace || texts.at(i).startsWith("Are you sure") ? 305 : 0);
    QCOMPARE(h->config.snapshot(), disk);
    QCOMPARE(namesOf(m->Tests()), tests);
    QCOMPARE(m->Tests()->ListIndex(), chosenRow);
    QCOMPARE(support::rowsOf(m->TestLB()), cards);
    QCOMPARE(m->TestName()->Text(), name);
}

// Kept apart from the table of refusals because this one does change the window: the selection,
// cards and fields are all cleared. Only the data folder stays as it was.
void TestManagementTest::savingBridgeBidsInAnyCaseEmptiesTheEditor()
{
    m->Tests()->setListIndex(1);
    m->TestName()->setText(QStringLiteral("bridge bids"));
    m->QField()->setText(QStringLiteral("typed"));
    const auto disk = h->config.snapshot();
    m->SaveTest()->Push();
    QCOMPARE(h->dialogs.texts, QStringList { kCannotReplace });
    QCOMPARE(m->Tests()->ListIndex(), -1);
    QCOMPARE(m->TestLB()->ListCount(), 0);
    QVERIFY(m->QField()->Text().isEmpty() && m->AField()->Text().isEmpty() && m->TestName()->Text().isEmpty());
    QCOMPARE(h->config.snapshot(), disk);
}

// The name is the file name less its last four characters, cut to at most fifteen. "A very long
// file name.txt" first loses ".txt" and then ends after "A very long fil". No extension is looked
// for: "notes" gives "n", and "Verbs.text" gives "Verbs." with its dot.
void TestManagementTest::importNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("txt") << "Phrases.txt"
                         << "Phrases";
    QTest::newRow("long") << "A very long file name.txt"
                          << "A very long fil";
    QTest::newRow("no_extension") << "notes"
                                  << "n";
    QTest::newRow("other_extension") << "Verbs.text"
                                     << "Verbs.";
    QTest::newRow("five_characters") << "a.txt"
                                     << "a";
    QTest::newRow("unicode") << QString::fromUtf8("\xC3\x89t\xC3\xA9.txt") << QString::fromUtf8("\xC3\x89t\xC3\xA9");
    // Characters as the user sees them: an emoji is one, and none is cut in half.
    QTest::newRow("emoji_fifteenth") << QString::fromUtf8("abcdefghijklmn\xF0\x9F\x98\x80.txt")
                                     << QString::fromUtf8("abcdefghijklmn\xF0\x9F\x98\x80");
    QTest::newRow("emoji_sixteenth") << QString::fromUtf8("abcdefghijklmno\xF0\x9F\x98\x80.txt") << "abcdefghijklmno";
    // The thumb and its skin tone are two code points but count as one character: "Thumbs " is 7,
    // the emoji 1 and " up and" 7, which makes 15.
    QTest::newRow("emoji_with_skin_tone")
        << QString::fromUtf8("Thumbs \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD up and more.txt")
        << QString::fromUtf8("Thumbs \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD up and");
}

void TestManagementTest::importNames()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    // The import saves by itself: SaveTest is never pushed, and still the file, the index and the
    // list hold the new test afterwards.
    importFile(file, "question\tanswer\n");
    m->LoadTestFile()->Push();
    QVERIFY(h->dialogs.texts.isEmpty());
    QCOMPARE(m->TestName()->Text(), name);
    QCOMPARE(support::rowsOf(m->TestLB()), QStringList { "question|answer" });
    QCOMPARE(namesOf(m->Tests()).last(), name);
    QCOMPARE(h->config.readData(name + QStringLiteral(".txt")), QByteArray("question\tanswer\n"));
    QCOMPARE(h->config.readData(QStringLiteral("testindex.txt")),
        QByteArray("Bridge Bids\nSpanish\nFrench\n") + name.toUtf8() + '\n');
    // The import leaves the selection and the fields alone.
    QCOMPARE(m->Tests()->ListIndex(), -1);
}

// Each row gives the bytes of the file, the cards shown, and the bytes stored. The last two differ
// from the input where the import normalises it: a line end of any kind becomes a line feed, and
// each card gets exactly one tab.
void TestManagementTest::importReadsUpToTheFirstEmptyLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("lf") << QByteArray("a\tA\nb\tB\n") << QStringList { "a|A", "b|B" } << QByteArray("a\tA\nb\tB\n");
    // The literal is split after the byte order mark because the letter a is a hexadecimal digit,
    // and would otherwise be read as part of the last escape.
    QTest::newRow("crlf_and_bom") << QByteArray("\xEF\xBB\xBF"
                                                "a\tA\r\nb\tB\r\n")
                                  << QStringList { "a|A", "b|B" } << QByteArray("a\tA\nb\tB\n");
    QTest::newRow("cr") << QByteArray("a\tA\rb\tB") << QStringList { "a|A", "b|B" } << QByteArray("a\tA\nb\tB\n");
    // An empty line ends the reading, so the second card is neither shown nor stored.
    QTest::newRow("blank_line_in_the_middle")
        << QByteArray("a\tA\n\nb\tB\n") << QStringList { "a|A" } << QByteArray("a\tA\n");
    // With the first line empty there are no cards at all, yet the test is still created, with an
    // empty file and a row in the list.
    QTest::newRow("empty_first_line") << QByteArray("\na\tA\n") << QStringList {} << QByteArray("");
    // A missing answer becomes an empty one, and a third field is left out: "q, a, dropped" is
    // stored as just q and a.
    QTest::newRow("fields") << QByteArray("only question\nq\ta\tdropped\n") << QStringList { "only question|", "q|a" }
                            << QByteArray("only question\t\nq\ta\n");
    QTest::newRow("utf8") << QByteArray("caf\xC3\xA9\tcoffee\n")
                          << QStringList { QString::fromUtf8("caf\xC3\xA9|coffee") }
                          << QByteArray("caf\xC3\xA9\tcoffee\n");
}

void TestManagementTest::importReadsUpToTheFirstEmptyLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, cards);
    QFETCH(QByteArray, stored);
    importFile(QStringLiteral("Import.txt"), bytes);
    m->LoadTestFile()->Push();
    QVERIFY(h->dialogs.texts.isEmpty());
    QCOMPARE(support::rowsOf(m->TestLB()), cards);
    // One row expects empty contents, so the existence of the file is checked separately from its
    // bytes.
    QVERIFY(QFile::exists(h->config.dataPath() + QStringLiteral("/Import.txt")));
    QCOMPARE(h->config.readData(QStringLiteral("Import.txt")), stored);
    QCOMPARE(namesOf(m->Tests()).last(), QStringLiteral("Import"));
}

void TestManagementTest::importStartsInTheDocumentsFolder()
{
    // The test's HOME has no Documents folder at first.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir(documents).removeRecursively();
    // A Documents folder at the root of the file system takes precedence in the dialog. Whether
    // there is one depends on the machine, so the expected folders are chosen by what is found.
    const bool rootDocuments = QFileInfo(QStringLiteral("/Documents")).isDir();
    // No file is queued, so both pushes end in a cancel and only the title and starting folder are
    // recorded. The first runs without a Documents folder and falls back to the home folder; the
    // second runs after it has been created.
    m->LoadTestFile()->Push();
    QDir().mkpath(documents);
    m->LoadTestFile()->Push();
    QCOMPARE(h->dialogs.openTitles, (QStringList { "Select a Text file", "Select a Text file" }));
    if (rootDocuments) {
        QCOMPARE(h->dialogs.openFolders, (QStringList { "/Documents", "/Documents" }));
    } else {
        QCOMPARE(h->dialogs.openFolders, (QStringList { QDir::homePath(), documents }));
    }
    QVERIFY(h->dialogs.texts.isEmpty());
    QDir(documents).removeRecursively();
}

void TestManagementTest::failedWritesKeepTheFilesAndSaySo_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("texts");
    // A test file of 4,000 bytes fails under a limit of 1,000; a card of 4 bytes fits under
    // 20 and 10, the index does not.
    QTest::newRow("new_test_file") << "save_new" << 1000 << QStringList { kNotSaved };
    QTest::newRow("replaced_test_file") << "save_replace" << 1000 << QStringList { kReplace, kNotSaved };
    QTest::newRow("imported_test_file") << "import" << 1000 << QStringList { kNotSaved };
    // The index would become Bridge Bids, Spanish, French, Italian, which with line feeds is 12 +
    // 8 + 7 + 8 = 35 bytes, above the limit of 20. The 4 bytes of the card file were already
    // written, so the save has to take that file away again.
    QTest::newRow("index_after_a_save") << "save_small" << 20 << QStringList { kIndexNotSaved };
    // A replaced test's file holds the new cards before the index fails: the message says so.
    QTest::newRow("index_after_a_replace") << "replace_small" << 20 << QStringList { kReplace, kCardsSavedNotListed };
    // Without Spanish the index is 12 + 7 = 19 bytes and would fit under 20, hence the lower limit
    // of 10.
    QTest::newRow("index_of_a_deletion") << "delete" << 10 << QStringList { deleteQuestion("Spanish"), kNotDeleted };
}

void TestManagementTest::failedWritesKeepTheFilesAndSaySo()
{
    QFETCH(QString, what);
    QFETCH(int, limit);
    QFETCH(QStringList, texts);
    QByteArray big;
    for (int i = 0; i < 200; ++i)
        big += "question " + QByteArray::number(i) + "\tanswer\n";
    const QByteArray small = "s\tS\n";
    // The row's word steers the preparation by its parts: "small" at the end picks the single
    // card, and "replace" anywhere keeps the name Spanish. "save_replace" thus saves the big test
    // over Spanish, while "save_new" saves it as Italian.
    if (what.startsWith(QLatin1String("save")) || what.startsWith(QLatin1String("replace"))) {
        m->Tests()->setListIndex(1);
        const QByteArray cards = what.endsWith(QLatin1String("small")) ? small : big;
        m->TestLB()->DeleteAllRows();
        // The text ends in a line feed, so the last piece of the split is empty, and is skipped
        // rather than added as an empty card.
        for (const QByteArray& line : cards.split('\n')) {
            if (line.isEmpty())
                continue;
            m->TestLB()->AddRow(QString::fromUtf8(line.split('\t').at(0)));
            m->TestLB()->setCell(m->TestLB()->LastIndex(), 1, QString::fromUtf8(line.split('\t').at(1)));
        }
        if (!what.contains(QLatin1String("replace")))
            m->TestName()->setText(QStringLiteral("Italian"));
    } else if (what == QLatin1String("import")) {
        importFile(QStringLiteral("Italian.txt"), big);
    } else {
        m->Tests()->setListIndex(1);
    }
    const QStringList tests = namesOf(m->Tests());
    const QStringList cards = support::rowsOf(m->TestLB());
    const auto disk = h->config.snapshot();
    {
        support::FileSizeLimit full(static_cast<rlim_t>(limit));
        qobject_cast<fw::PushButton*>(m->control(what == QLatin1String("import") ? QStringLiteral("LoadTestFile")
                                              : what == QLatin1String("delete")  ? QStringLiteral("DeleteTest")
                                                                                 : QStringLiteral("SaveTest")))
            ->Push();
    }
    QCOMPARE(h->dialogs.texts, texts);
    // Whatever failed, the disk is what the message says: the index and every test file
    // whole and as they were, no file of a new test left behind, and a replaced test's file
    // holding the new cards only where the message says the cards were saved.
    for (auto it = disk.cbegin(); it != disk.cend(); ++it) {
        const bool rewritten = it.key() == QLatin1String("Spanish.txt") && what == QLatin1String("replace_small");
        QCOMPARE(h->config.readData(it.key()), rewritten ? small : it.value());
    }
    // The loop above looks only at files that existed before. Comparing the whole listing also
    // catches a new card file or a temporary one that was left behind.
    QCOMPARE(QDir(h->config.dataPath()).entryList(QDir::Files), QStringList(disk.keys()));
    QCOMPARE(namesOf(m->Tests()), tests);
    // The editor keeps the test, to be saved again.
    if (what == QLatin1String("import"))
        QCOMPARE(m->TestLB()->ListCount(), 200);
    else if (what != QLatin1String("delete"))
        QCOMPARE(support::rowsOf(m->TestLB()), cards);
}

void TestManagementTest::closingRefillsTheControlPanel()
{
    class Window1* panel = Window1();
    // A test is selected in the control panel beforehand, so the checks after closing can show
    // that the selection and the displayed name are cleared.
    panel->Tests()->setListIndex(1);
    QCOMPARE(panel->TestSelected()->Text(), QStringLiteral("Spanish"));
    m->Tests()->setListIndex(2);
    m->DeleteTest()->Push();
    m->TestName()->setText(QStringLiteral("Mine"));
    m->QField()->setText(QStringLiteral("q"));
    m->AField()->setText(QStringLiteral("a"));
    m->AddQA()->Push();
    m->SaveTest()->Push();
    // Closing is what brings the changes to the control panel: its list then lacks French and ends
    // with Mine.
    m->Close();
    QCOMPARE(namesOf(panel->Tests()), (QStringList { "Bridge Bids", "Spanish", "Mine" }));
    QCOMPARE(panel->Tests()->ListIndex(), -1);
    QVERIFY(panel->TestSelected()->Text().isEmpty());
    QCOMPARE(h->config.readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids\nSpanish\nMine\n"));

    // The new test is practised from the control panel.
    panel->Tests()->setListIndex(2);
    QCOMPARE(support::rowsOf(panel->Tests2()), QStringList { "q|a" });

    // Closing rewrites the index even when nothing changed.
    h->config.writeData(QStringLiteral("testindex.txt"), "Bridge Bids");
    support::chooseMenuItem(Window1(), QStringLiteral("MaintenanceShowMaintenance"));
    Maintenance()->Close();
    QCOMPARE(h->config.readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids\n"));
    QCOMPARE(namesOf(panel->Tests()), QStringList { "Bridge Bids" });
}

void TestManagementTest::anIndexGoneWhileRunningIsNotWrittenEmpty_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::newRow("deleted") << false;
    QTest::newRow("a_folder_in_its_place") << true;
}

void TestManagementTest::anIndexGoneWhileRunningIsNotWrittenEmpty()
{
    QFETCH(bool, folderInItsPlace);
    const QString index = h->config.dataPath() + QStringLiteral("/testindex.txt");
    const QStringList all { "Bridge Bids", "Spanish", "French" };
    class Window1* panel = Window1();
    QCOMPARE(namesOf(panel->Tests()), all);

    // The window that read the index before it went writes it back whole.
    QVERIFY(QFile::remove(index));
    m->Close();
    QCOMPARE(h->config.readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids\nSpanish\nFrench\n"));
    QCOMPARE(namesOf(panel->Tests()), all);

    // One that opens after it went has no index to write back, and saves nothing that the
    // index would not list.
    QVERIFY(QFile::remove(index));
    // With a folder of that name the index can be neither read nor created. The other row leaves
    // the place free, so there an index with no tests could be written by mistake.
    if (folderInItsPlace)
        QVERIFY(QDir().mkdir(index));
    panel->Tests()->setListIndex(1);
    support::chooseMenuItem(panel, QStringLiteral("MaintenanceShowMaintenance"));
    m = Maintenance();
    // The index could not be read, so the list is empty, without even Bridge Bids. The save below
    // must be refused: it would otherwise produce an index that lists Mine alone.
    QCOMPARE(m->Tests()->ListCount(), 0);
    m->TestName()->setText(QStringLiteral("Mine"));
    m->QField()->setText(QStringLiteral("q"));
    m->AField()->setText(QStringLiteral("a"));
    m->AddQA()->Push();
    m->SaveTest()->Push();
    QCOMPARE(h->dialogs.texts,
        QStringList { "The test could not be saved: the list of tests (testindex.txt) could not be read when this "
                      "window opened.  Nothing was changed." });
    m->Close();
    // These two checks cover both rows: a deleted index stays absent after closing, and the folder
    // is still a folder.
    QCOMPARE(QFileInfo(index).isDir(), folderInItsPlace);
    QCOMPARE(QFileInfo::exists(index), folderInItsPlace);
    QVERIFY(!QFileInfo::exists(h->config.dataPath() + QStringLiteral("/Mine.txt")));
    // The control panel keeps its tests, the built-in one first, and asks for a test again.
    QCOMPARE(namesOf(panel->Tests()), all);
    QCOMPARE(panel->Tests()->ListIndex(), -1);
    QVERIFY(panel->TestSelected()->Text().isEmpty());
    // Row 0 still yields the 50 built-in cards, so the panel's list has kept its order as well as
    // its names.
    panel->Tests()->setListIndex(0);
    QCOMPARE(panel->Tests2()->ListCount(), 50);
}

void TestManagementTest::aNameThatIsNotUtf8IsKeptThroughReadCloseAndRead()
{
    // The byte E9 followed by a line feed is not valid UTF-8, so the name is displayed with U+FFFD
    // in its place.
    const QByteArray latin1 = "Bridge Bids\nCaf\xE9\nSpanish\n";
    h->config.writeData(QStringLiteral("testindex.txt"), latin1);
    const QString shown = QStringLiteral("Caf\uFFFD");
    // This window read the earlier index, yet closing it must leave the bytes just written,
    // because the first round below expects to find them.
    m->Close();
    h->dialogs.texts.clear();
    // The second round reads what the first one left. The displayed name alone would not reveal a
    // loss, since a stored U+FFFD looks the same; the comparison of bytes does, as it would be EF
    // BF BD instead of E9.
    for (int round = 0; round < 2; ++round) {
        support::chooseMenuItem(Window1(), QStringLiteral("MaintenanceShowMaintenance"));
        m = Maintenance();
        QCOMPARE(namesOf(m->Tests()), (QStringList { "Bridge Bids", shown, "Spanish" }));
        m->Close();
        QCOMPARE(h->config.readData(QStringLiteral("testindex.txt")), latin1);
        QCOMPARE(namesOf(Window1()->Tests()), (QStringList { "Bridge Bids", shown, "Spanish" }));
    }
    QVERIFY(h->dialogs.texts.isEmpty());

    // Saving and deleting would write the index again: both are refused, and say why.
    const QString cause = QStringLiteral(
        "the list of tests (testindex.txt) holds text that is not UTF-8, which writing it again would lose.  ");
    support::chooseMenuItem(Window1(), QStringLiteral("MaintenanceShowMaintenance"));
    m = Maintenance();
    m->Tests()->setListIndex(2);
    m->TestName()->setText(QStringLiteral("Copy"));
    m->SaveTest()->Push();
    // The row is chosen again so that the deletion has a test to refuse; with no selection it
    // would ask for one instead.
    m->Tests()->setListIndex(2);
    m->DeleteTest()->Push();
    QCOMPARE(h->dialogs.texts,
        (QStringList { "The test could not be saved: " + cause + "Nothing was changed.",
            "The test could not be deleted: " + cause + "The test is kept." }));
    m->Close();
    QCOMPARE(h->config.readData(QStringLiteral("testindex.txt")), latin1);
    QCOMPARE(h->config.readData(QStringLiteral("Spanish.txt")), QByteArray("uno\tone\ndos\ttwo\n"));
    QVERIFY(!QFileInfo::exists(h->config.dataPath() + QStringLiteral("/Copy.txt")));
}

void TestManagementTest::anIndexWithoutBridgeBidsFirstIsNeverRewritten()
{
    // As an earlier version could leave it, or a hand edit.
    const QByteArray index = "Spanish\nFrench\n";
    // The window is closed before the index is written, because closing writes the window's own
    // list and would overwrite this content.
    m->Close();
    h->config.writeData(QStringLiteral("testindex.txt"), index);
    support::chooseMenuItem(Window1(), QStringLiteral("MaintenanceShowMaintenance"));
    m = Maintenance();
    h->dialogs.texts.clear();
    // Row 0 counts as the built-in test even when it reads Spanish, and deleting it would give a
    // different message. Row 1, here French, gets as far as the check of the index.
    m->Tests()->setListIndex(1);
    m->TestName()->setText(QStringLiteral("Copy"));
    m->SaveTest()->Push();
    m->Tests()->setListIndex(1);
    m->DeleteTest()->Push();
    const QString cause = QStringLiteral("the list of tests (testindex.txt) does not begin with \"Bridge Bids\".  ");
    QCOMPARE(h->dialogs.texts,
        (QStringList { "The test could not be saved: " + cause + "Nothing was changed.",
            "The test could not be deleted: " + cause + "The test is kept." }));
    m->Close();
    // Closing normally rewrites the index, so this also shows that closing leaves such a file
    // alone.
    QCOMPARE(h->config.readData(QStringLiteral("testindex.txt")), index);
    QCOMPARE(QDir(h->config.dataPath()).entryList(QDir::Files),
        (QStringList { "French.txt", "Spanish.txt", "testindex.txt" }));
}

void TestManagementTest::leftoversOfInterruptedWritesGoAtStart()
{
    // The harness from init has already started the program, and this test needs the files in
    // place before a start. The old one is destroyed first, so the two never exist side by side.
    // From here on m no longer refers to a usable window.
    h.reset();
    h = std::make_unique<support::Harness>();
    h->config.writeData(QStringLiteral("testindex.txt"), "Bridge Bids\nSpanish\n");
    h->config.writeData(QStringLiteral("Spanish.txt"), "uno\tone\n");
    // A leftover has the name of a data file followed by a dot and six letters. The two such files
    // must be gone after the start, while Spanish.txt.bak, which doesn't fit the pattern, has to
    // stay.
    h->config.writeData(QStringLiteral("torvane.txt.xQmPzA"), "#MyMode See\n");
    h->config.writeData(QStringLiteral("Spanish.txt.ZkTrWq"), "uno\t");
    h->config.writeData(QStringLiteral("Spanish.txt.bak"), "mine\n");
    h->start();
    QCOMPARE(QDir(h->config.dataPath()).entryList(QDir::Files),
        (QStringList { "Spanish.txt", "Spanish.txt.bak", "testindex.txt" }));
    QCOMPARE(namesOf(Window1()->Tests()), (QStringList { "Bridge Bids", "Spanish" }));
}

// Supplies the main function, which creates the application object and runs the slots. The class
// is declared in a source file, so the generated moc code has to be included after it.
QTEST_MAIN(TestManagementTest)
#include "tst_testmanagement.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The test store's writers: the index and a test's file as written from the lists, read back
// by the readers, and what they leave alone when they cannot write.
#include "framework/Listbox.h"
#include "framework/Window.h"
#include "store/TestStore.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempConfig.h"

#include <QDir>
#include <QFile>
#include <QTest>

using Rows = QList<QStringList>;

// Fills list controls, has TestStore write them, and compares the bytes on disk with the expected
// ones. The two tests of list order then read the file into a second list, so that writer and
// reader are checked against each other. Each test function and data row works in its own
// temporary configuration with new windows, made by init and dropped by cleanup. Refused or
// impossible writes are checked through the files that remain, the unchanged lists and the dialog
// texts gathered in m_dialogs.
class StoreWritersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void indexHoldsTheNamesInListOrder_data();
    void indexHoldsTheNamesInListOrder();
    void testFileHoldsTheCardsInListOrder_data();
    void testFileHoldsTheCardsInListOrder();
    void namesThatAreNoTestWriteNothing_data();
    void namesThatAreNoTestWriteNothing();
    void withoutTheDataFolderNothingIsWritten();
    void withoutAPlaceForTheIndexItSaysSo();

private:
    void fill(fw::Listbox* list, const Rows& rows) const;
    Rows rowsOf(fw::Listbox* list) const;
    QStringList files() const;

    std::unique_ptr<support::TempConfig> m_config;
    // Lives as long as the test object, unlike m_config. init has to clear its texts, or a message
    // from one test would fail the isEmpty check of another.
    support::ScriptedDialogs m_dialogs;
    fw::Window* m_window = nullptr;
    fw::Listbox* m_tests = nullptr;
    fw::Listbox* m_cards = nullptr;
};

// Runs before each test function and each data row. The data folder is made here because the tests
// expect the writers to find it; the test without a data folder removes it again.
void StoreWritersTest::init()
{
    m_config = std::make_unique<support::TempConfig>();
    QDir().mkpath(m_config->dataPath());
    m_window = new fw::Window();
    m_tests = new fw::Listbox(m_window, QStringLiteral("tests"));
    m_cards = new fw::Listbox(m_window, QStringLiteral("cards"));
    // A card has a question and an answer column. m_tests keeps the default, since an index row is
    // just a name.
    m_cards->setColumnCount(2);
    m_dialogs.texts.clear();
}

// The windows go while the configuration folders still exist; only then is m_config released.
void StoreWritersTest::cleanup()
{
    fw::destroyAllWindows();
    m_config.reset();
}

// Replaces whatever the list held. AddRow sets the first column and LastIndex then points at that
// new row for the other cells. An empty QStringList gives a row with an empty first cell, because
// value(0) does not fail out of range.
void StoreWritersTest::fill(fw::Listbox* list, const Rows& rows) const
{
    list->DeleteAllRows();
    for (const QStringList& row : rows) {
        list->AddRow(row.value(0));
        for (int column = 1; column < row.size(); ++column)
            list->setCell(list->LastIndex(), column, row.at(column));
    }
}

// Reads as many cells per row as the list has columns, so the result compares equal to the Rows
// given to fill only if each of those rows has a string for every column.
Rows StoreWritersTest::rowsOf(fw::Listbox* list) const
{
    Rows rows;
    for (int row = 0; row < list->ListCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list->ColumnCount(); ++column)
            cells << list->Cell(row, column);
        rows << cells;
    }
    return rows;
}

// Sorted by name, so that a comparison does not depend on the order in which the folder lists its
// entries. A stray extra file next to the expected ones makes such a comparison fail.
QStringList StoreWritersTest::files() const
{
    return QDir(m_config->dataPath()).entryList(QDir::Files, QDir::Name);
}

void StoreWritersTest::indexHoldsTheNamesInListOrder_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("written");
    // Every line ends, the last one too.
    QTest::newRow("first_run_index_grows") << QByteArray("Bridge Bids") << QStringList { "Bridge Bids", "Capitals" }
                                           << QByteArray("Bridge Bids\nCapitals\n");
    // Written whole: nothing of a longer index stays behind.
    QTest::newRow("shorter_than_before") << QByteArray("Bridge Bids\nCapitals\nPhrases\nVerbs\n")
                                         << QStringList { "Bridge Bids", "Verbs" }
                                         << QByteArray("Bridge Bids\nVerbs\n");
    QTest::newRow("names_beyond_ascii") << QByteArray()
                                        << QStringList { "Bridge Bids", "Caf\u00e9 \u2665", "\u65e5\u672c" }
                                        << QByteArray(
                                               "Bridge Bids\nCaf\xc3\xa9 \xe2\x99\xa5\n\xe6\x97\xa5\xe6\x9c\xac\n");
    // An empty list empties the index but does not remove it: the test also asks that the file
    // exists.
    QTest::newRow("no_names") << QByteArray("Bridge Bids\n") << QStringList {} << QByteArray();
}

void StoreWritersTest::indexHoldsTheNamesInListOrder()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, names);
    QFETCH(QByteArray, written);
    // Null and empty differ here: a null value writes no file, while an empty but non-null one
    // would write a file of zero bytes.
    if (!before.isNull())
        m_config->writeData(QStringLiteral("testindex.txt"), before);
    Rows rows;
    for (const QString& name : names)
        rows << QStringList { name };
    fill(m_tests, rows);

    TestStore::saveIndex(m_tests);
    // Checked apart from the content, because for no_names the expected content is empty and would
    // not show that a file is there.
    QVERIFY(QFile::exists(m_config->dataPath() + QStringLiteral("/testindex.txt")));
    QCOMPARE(m_config->readData(QStringLiteral("testindex.txt")), written);
    // Saving must only read the list: its rows are the same afterwards, and no dialog has come up.
    QCOMPARE(rowsOf(m_tests), rows);
    QVERIFY(m_dialogs.texts.isEmpty());

    // What is written reads back as the same list.
    fw::Listbox* again = new fw::Listbox(m_window, QStringLiteral("again"));
    // Reads into a new list, so that rows left in m_tests cannot hide a failed read.
    TestStore::getIndex(again);
    QCOMPARE(rowsOf(again), rows);
}

void StoreWritersTest::testFileHoldsTheCardsInListOrder_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<Rows>("cards");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("in_the_order_shown") << QByteArray()
                                        << Rows { { "Capital of Spain?", "Madrid" }, { "Of France?", "Paris" } }
                                        << QByteArray("Capital of Spain?\tMadrid\nOf France?\tParis\n");
    // The TAB is written even when one side is empty. It alone tells an empty question ("\tonly an
    // answer") from an empty answer ("only a question\t").
    QTest::newRow("an_empty_side") << QByteArray() << Rows { { "", "only an answer" }, { "only a question", "" } }
                                   << QByteArray("\tonly an answer\nonly a question\t\n");
    // The new content is shorter than the old, so any remainder of the old file would show after
    // "new\tcard\n".
    QTest::newRow("replaces_the_old_file") << QByteArray("old\tcard\nand\tanother\nand\ta third\n")
                                           << Rows { { "new", "card" } } << QByteArray("new\tcard\n");
    QTest::newRow("beyond_ascii") << QByteArray() << Rows { { "Caf\u00e9?", "Coffee \u2615" } }
                                  << QByteArray("Caf\xc3\xa9?\tCoffee \xe2\x98\x95\n");
    // Saving no cards leaves a file of zero bytes, which files() still lists; the old card must be
    // gone.
    QTest::newRow("no_cards") << QByteArray("old\tcard\n") << Rows {} << QByteArray();
}

void StoreWritersTest::testFileHoldsTheCardsInListOrder()
{
    QFETCH(QByteArray, before);
    QFETCH(Rows, cards);
    QFETCH(QByteArray, written);
    if (!before.isNull())
        m_config->writeData(QStringLiteral("Capitals.txt"), before);
    fill(m_cards, cards);

    QVERIFY(TestStore::saveFileData(QStringLiteral("Capitals"), m_cards));
    // Only the test's own file may be in the folder: no temporary file is left over and no index
    // is made on the side.
    QCOMPARE(files(), QStringList { "Capitals.txt" });
    QCOMPARE(m_config->readData(QStringLiteral("Capitals.txt")), written);
    QCOMPARE(rowsOf(m_cards), cards);

    // Read back: the same cards in the same order.
    fw::Listbox* again = new fw::Listbox(m_window, QStringLiteral("again"));
    // Set before reading, so that the answers have a second column to go to.
    again->setColumnCount(2);
    TestStore::getFileData(QStringLiteral("Capitals"), again);
    QCOMPARE(rowsOf(again), cards);
}

void StoreWritersTest::namesThatAreNoTestWriteNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("the_index") << "testindex";
    // The settings file is torvane.txt, so this row shows that reserved names are matched without
    // regard to case.
    QTest::newRow("the_settings_other_case") << "TORVANE";
    // Joined to the data folder, this would name a file one level above it. The check of
    // configPath() at the end of the test looks for such a file.
    QTest::newRow("a_path") << "../Capitals";
    QTest::newRow("empty") << "";
    QTest::newRow("dot_dot") << "..";
}

void StoreWritersTest::namesThatAreNoTestWriteNothing()
{
    QFETCH(QString, name);
    // Both reserved files get known content first, so that overwriting either would show in the
    // comparisons below.
    m_config->writeData(QStringLiteral("testindex.txt"), "Bridge Bids\n");
    m_config->writeData(QStringLiteral("torvane.txt"), "#MyMode See\n");
    fill(m_cards, { { "q", "a" } });
    QVERIFY(!TestStore::saveFileData(name, m_cards));
    QCOMPARE(files(), (QStringList { "testindex.txt", "torvane.txt" }));
    QCOMPARE(m_config->readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids\n"));
    QCOMPARE(m_config->readData(QStringLiteral("torvane.txt")), QByteArray("#MyMode See\n"));
    QVERIFY(QDir(m_config->configPath()).entryList(QDir::Files).isEmpty());
}

// The writers must not create a missing data folder. saveFileData reports the failure by returning
// false; saveIndex is judged by what is on disk. Both lists keep their rows, so the user's cards
// are not lost with the failed write.
void StoreWritersTest::withoutTheDataFolderNothingIsWritten()
{
    QVERIFY(QDir(m_config->dataPath()).removeRecursively());
    fill(m_tests, { { "Bridge Bids" }, { "Capitals" } });
    fill(m_cards, { { "q", "a" } });
    TestStore::saveIndex(m_tests);
    QVERIFY(!TestStore::saveFileData(QStringLiteral("Capitals"), m_cards));
    QVERIFY(!QFileInfo::exists(m_config->dataPath()));
    // AllEntries covers folders as well as files, so a folder made again anywhere in the
    // configuration would be noticed too.
    QVERIFY(QDir(m_config->configPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(rowsOf(m_tests), (Rows { { "Bridge Bids" }, { "Capitals" } }));
    QCOMPARE(rowsOf(m_cards), (Rows { { "q", "a" } }));
}

void StoreWritersTest::withoutAPlaceForTheIndexItSaysSo()
{
    // The Preferences folder is a file: no data folder can be in it.
    const QString file = m_config->configPath() + QStringLiteral("/not-a-folder");
    {
        // The inner block closes f at its end. The file is then on disk with zero bytes, the size
        // checked after the save.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    qputenv("XDG_CONFIG_HOME", file.toUtf8());
    fill(m_tests, { { "Bridge Bids" } });
    TestStore::saveIndex(m_tests);
    // Compares the whole list, so the message must appear exactly once and no other dialog with
    // it.
    QCOMPARE(m_dialogs.texts, QStringList { "There is no Test Index file!" });
    QCOMPARE(QFileInfo(file).size(), 0);
    QCOMPARE(rowsOf(m_tests), (Rows { { "Bridge Bids" } }));
}

QTEST_MAIN(StoreWritersTest)
#include "tst_storewriters.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The test store's writers: the index and a test's file as written from names and cards,
// read back by the readers, and what they leave alone when they cannot or must not write.
#include "store/TestStore.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempConfig.h"

#include <QDir>
#include <QFile>
#include <QTest>

using Rows = QList<QStringList>;

// Checks TestStore's two save calls by what ends up on disk: the bytes, the returned Written
// value, the dialog texts and the names of the files in the folder. Qt runs init() and cleanup()
// around each test function and each data row, so every row starts with a new TempConfig and no
// recorded dialogs. A _data function gives the rows, and the function it is named after fetches
// them, puts the earlier file in place, saves, and in the two plain cases reads the result back.
// cardsOf() and rowsOf() convert between cards and string lists, so that expected cards can be
// written inline and compared.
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
    void anIndexThatCannotBeReadIsToldFromAnEmptyOne_data();
    void anIndexThatCannotBeReadIsToldFromAnEmptyOne();
    void textThatIsNotUtf8IsNeverWrittenBack_data();
    void textThatIsNotUtf8IsNeverWrittenBack();

private:
    QStringList files() const;

    // Held by pointer so that cleanup() can destroy it and init() can build another for the next
    // row; it is valid only between the two.
    std::unique_ptr<support::TempConfig> m_config;
    // One object serves all test functions, so its texts would run on from one to the next if
    // init() did not clear them.
    support::ScriptedDialogs m_dialogs;
};

namespace {

// value() gives an empty string for a column that is not there, so a short row becomes a card with
// an empty side.
TestStore::Cards cardsOf(const Rows& rows)
{
    TestStore::Cards cards;
    for (const QStringList& row : rows)
        cards.push_back({ row.value(0), row.value(1) });
    return cards;
}

// The inverse of cardsOf() for rows of two columns; string lists compare by value, in order.
Rows rowsOf(const TestStore::Cards& cards)
{
    Rows rows;
    for (const TestStore::Card& card : cards)
        rows << QStringList { card.question, card.answer };
    return rows;
}

} // namespace

void StoreWritersTest::init()
{
    m_config = std::make_unique<support::TempConfig>();
    // The folder has to be made here because saving does not make it, as
    // withoutTheDataFolderNothingIsWritten() checks.
    QDir().mkpath(m_config->dataPath());
    m_dialogs.texts.clear();
}

void StoreWritersTest::cleanup()
{
    // Gone before the next init() builds its own. Assignment alone would construct the new one
    // while the old still lived.
    m_config.reset();
}

// The whole content of the data folder, sorted by name, so that a comparison also notices a stray
// file. Folders and hidden files are not in it.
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
    // Names go out as UTF-8, so the e with an accent takes the two bytes c3 a9 and the heart the
    // three bytes e2 99 a5. The null "before" means that no index exists yet and the save has to
    // create it.
    QTest::newRow("names_beyond_ascii") << QByteArray()
                                        << QStringList { "Bridge Bids", "Caf\u00e9 \u2665", "\u65e5\u672c" }
                                        << QByteArray(
                                               "Bridge Bids\nCaf\xc3\xa9 \xe2\x99\xa5\n\xe6\x97\xa5\xe6\x9c\xac\n");
}

void StoreWritersTest::indexHoldsTheNamesInListOrder()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, names);
    QFETCH(QByteArray, written);
    // Null stands for no file at all.
    if (!before.isNull())
        m_config->writeData(QStringLiteral("testindex.txt"), before);

    QVERIFY(TestStore::saveIndex(names) == TestStore::Written::Yes);
    QVERIFY(QFile::exists(m_config->dataPath() + QStringLiteral("/testindex.txt")));
    QCOMPARE(m_config->readData(QStringLiteral("testindex.txt")), written);
    // A save that works asks and tells nothing.
    QVERIFY(m_dialogs.texts.isEmpty());

    // What is written reads back as the same list.
    const TestStore::Index again = TestStore::readIndex();
    // Both flags are checked before the names, so that a failure shows whether the file could not
    // be read or could not be decoded.
    QVERIFY(again.read);
    QVERIFY(again.utf8);
    QCOMPARE(again.names, names);
}

void StoreWritersTest::testFileHoldsTheCardsInListOrder_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<Rows>("cards");
    QTest::addColumn<QByteArray>("written");
    // One card makes one line: question, tab, answer, line feed.
    QTest::newRow("in_the_order_shown") << QByteArray()
                                        << Rows { { "Capital of Spain?", "Madrid" }, { "Of France?", "Paris" } }
                                        << QByteArray("Capital of Spain?\tMadrid\nOf France?\tParis\n");
    // The tab is written even beside an empty side, since its place tells the sides apart: "only a
    // question" becomes the question, a tab and the line feed.
    QTest::newRow("an_empty_side") << QByteArray() << Rows { { "", "only an answer" }, { "only a question", "" } }
                                   << QByteArray("\tonly an answer\nonly a question\t\n");
    QTest::newRow("replaces_the_old_file") << QByteArray("old\tcard\nand\tanother\nand\ta third\n")
                                           << Rows { { "new", "card" } } << QByteArray("new\tcard\n");
    QTest::newRow("beyond_ascii") << QByteArray() << Rows { { "Caf\u00e9?", "Coffee \u2615" } }
                                  << QByteArray("Caf\xc3\xa9?\tCoffee \xe2\x98\x95\n");
    // Saving no cards leaves a file of zero bytes; it does not delete the file, for the test still
    // expects Capitals.txt in the folder.
    QTest::newRow("no_cards") << QByteArray("old\tcard\n") << Rows {} << QByteArray();
}

void StoreWritersTest::testFileHoldsTheCardsInListOrder()
{
    QFETCH(QByteArray, before);
    QFETCH(Rows, cards);
    QFETCH(QByteArray, written);
    if (!before.isNull())
        m_config->writeData(QStringLiteral("Capitals.txt"), before);

    QVERIFY(TestStore::saveFileData(QStringLiteral("Capitals"), cardsOf(cards)) == TestStore::Written::Yes);
    // The folder must hold this file alone, so a temporary copy left by the save would fail here.
    QCOMPARE(files(), QStringList { "Capitals.txt" });
    QCOMPARE(m_config->readData(QStringLiteral("Capitals.txt")), written);

    // Read back: the same cards in the same order.
    QCOMPARE(rowsOf(TestStore::readFileData(QStringLiteral("Capitals")).cards), cards);
}

void StoreWritersTest::namesThatAreNoTestWriteNothing_data()
{
    QTest::addColumn<QString>("name");
    // With ".txt" added this name would land on the index itself.
    QTest::newRow("the_index") << "testindex";
    // Differs from the settings file only in letter case, so it shows that reserved names are
    // matched without regard to case.
    QTest::newRow("the_settings_other_case") << "TORVANE";
    QTest::newRow("a_path") << "../Capitals";
    QTest::newRow("empty") << "";
    QTest::newRow("dot_dot") << "..";
}

void StoreWritersTest::namesThatAreNoTestWriteNothing()
{
    QFETCH(QString, name);
    // Both reserved files exist beforehand, so the test can show that their content is untouched.
    m_config->writeData(QStringLiteral("testindex.txt"), "Bridge Bids\n");
    m_config->writeData(QStringLiteral("torvane.txt"), "#MyMode See\n");
    QVERIFY(TestStore::saveFileData(name, cardsOf({ { "q", "a" } })) == TestStore::Written::No);
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    QCOMPARE(files(), (QStringList { "testindex.txt", "torvane.txt" }));
    QCOMPARE(m_config->readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids\n"));
    QCOMPARE(m_config->readData(QStringLiteral("torvane.txt")), QByteArray("#MyMode See\n"));
    // Catches a file that the row with a path would have put outside the data folder.
    QVERIFY(QDir(m_config->configPath()).entryList(QDir::Files).isEmpty());
}

void StoreWritersTest::withoutTheDataFolderNothingIsWritten()
{
    // Takes away what init() made.
    QVERIFY(QDir(m_config->dataPath()).removeRecursively());
    QVERIFY(TestStore::saveIndex({ "Bridge Bids", "Capitals" }) == TestStore::Written::No);
    QVERIFY(TestStore::saveFileData(QStringLiteral("Capitals"), cardsOf({ { "q", "a" } })) == TestStore::Written::No);
    QVERIFY(!QFileInfo::exists(m_config->dataPath()));
    // Nothing else may appear either, so neither save made the folder again or wrote somewhere
    // beside it.
    QVERIFY(QDir(m_config->configPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void StoreWritersTest::withoutAPlaceForTheIndexItSaysSo()
{
    // The Preferences folder is a file: no data folder can be in it.
    const QString file = m_config->configPath() + QStringLiteral("/not-a-folder");
    {
        // Opening for writing creates the file with no bytes, and the end of the block closes it
        // before the store is pointed at it.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The store looks for its folder below this path, and no folder can be created below a regular
    // file.
    qputenv("XDG_CONFIG_HOME", file.toUtf8());
    QVERIFY(TestStore::saveIndex({ "Bridge Bids" }) == TestStore::Written::No);
    QCOMPARE(m_dialogs.texts, QStringList { "There is no Test Index file!" });
    // Still empty, so the save did not write into the file that stands in the folder's place.
    QCOMPARE(QFileInfo(file).size(), 0);
    const TestStore::Index index = TestStore::readIndex();
    QVERIFY(!index.read);
    // The texts pile up in call order: one from the save above, a second from this read.
    QCOMPARE(m_dialogs.texts, (QStringList { "There is no Test Index file!", "There is no Test Index file!" }));
}

void StoreWritersTest::anIndexThatCannotBeReadIsToldFromAnEmptyOne_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QStringList>("names");
    // The null array means that no file is written, so this row and the next differ only in
    // whether the file exists: read is false here and true there.
    QTest::newRow("missing") << QByteArray() << false << QStringList {};
    QTest::newRow("empty_file") << QByteArray("") << true << QStringList {};
    // An empty first line ends the list, so the name after it is not returned.
    QTest::newRow("first_line_empty") << QByteArray("\nBridge Bids\n") << true << QStringList {};
    // A last line without a line feed still counts as a name.
    QTest::newRow("first_run") << QByteArray("Bridge Bids") << true << QStringList { "Bridge Bids" };
}

void StoreWritersTest::anIndexThatCannotBeReadIsToldFromAnEmptyOne()
{
    QFETCH(QByteArray, index);
    QFETCH(bool, read);
    QFETCH(QStringList, names);
    if (!index.isNull())
        m_config->writeData(QStringLiteral("testindex.txt"), index);
    const TestStore::Index got = TestStore::readIndex();
    QCOMPARE(got.read, read);
    QCOMPARE(got.names, names);
    // A missing file is reported through the read flag alone; the dialog in
    // withoutAPlaceForTheIndexItSaysSo() belongs to a missing place.
    QVERIFY(m_dialogs.texts.isEmpty());

    // No index is written that does not begin with the built-in test: the lists would
    // never offer it again.
    for (const QStringList& wrong : { QStringList {}, QStringList { "Capitals" },
             QStringList { "Capitals", "Bridge Bids" }, QStringList { "bridge bids" } }) {
        // The four lists are empty, without the built-in name, with it in second place, and with
        // it in another letter case. So it must come first and match exactly.
        QVERIFY(TestStore::saveIndex(wrong) == TestStore::Written::No);
        // A refused save neither creates a missing index nor removes one that is there.
        QCOMPARE(QFile::exists(m_config->dataPath() + QStringLiteral("/testindex.txt")), !index.isNull());
        if (!index.isNull())
            QCOMPARE(m_config->readData(QStringLiteral("testindex.txt")), index);
    }
    QCOMPARE(files(), index.isNull() ? QStringList {} : QStringList { "testindex.txt" });
}

void StoreWritersTest::textThatIsNotUtf8IsNeverWrittenBack_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    // In UTF-8 the byte E9 opens a sequence of three bytes, but a line feed follows it, so the
    // text cannot be decoded.
    QTest::newRow("latin1_name_in_the_index") << "testindex.txt" << QByteArray("Bridge Bids\nCaf\xE9\nSpanish\n");
    QTest::newRow("latin1_card") << "Caf.txt" << QByteArray("caf\xE9\tcoffee\n");
    // E2 82 is the start of a three-byte sequence whose last byte is missing.
    QTest::newRow("cut_sequence") << "Caf.txt" << QByteArray("q\ta\xE2\x82\n");
}

void StoreWritersTest::textThatIsNotUtf8IsNeverWrittenBack()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    m_config->writeData(file, bytes);
    const bool index = file == QLatin1String("testindex.txt");
    if (index) {
        const TestStore::Index read = TestStore::readIndex();
        QVERIFY(read.read);
        QVERIFY(!read.utf8);
        // Even the names just read are refused. Decoding cannot keep the bad byte, so writing them
        // back would lose what the user had. The list begins with the built-in name, so the
        // refusal comes from the file on disk and not from the list.
        QVERIFY(TestStore::saveIndex(read.names) == TestStore::Written::KeptNotUtf8);
        // A list that owes nothing to the old content is refused as well.
        QVERIFY(TestStore::saveIndex({ "Bridge Bids", "Other" }) == TestStore::Written::KeptNotUtf8);
    } else {
        const TestStore::CardsRead read = TestStore::readFileData(QStringLiteral("Caf"));
        QVERIFY(read.read);
        QVERIFY(!read.utf8);
        // The card is still returned despite the bad bytes, so reading goes on where writing
        // stops.
        QCOMPARE(read.cards.size(), size_t(1));
        QVERIFY(TestStore::saveFileData(QStringLiteral("Caf"), read.cards) == TestStore::Written::KeptNotUtf8);
        QVERIFY(TestStore::saveFileData(QStringLiteral("Caf"), cardsOf({ { "new", "card" } }))
            == TestStore::Written::KeptNotUtf8);
    }
    // Compared as bytes, since comparing decoded text could hide a change in the bad sequence.
    QCOMPARE(m_config->readData(file), bytes);
    QCOMPARE(files(), QStringList { file });
}

QTEST_GUILESS_MAIN(StoreWritersTest)
#include "tst_storewriters.moc"

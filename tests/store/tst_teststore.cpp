// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Listbox.h"
#include "framework/Window.h"
#include "store/TestStore.h"
#include "tests/support/TempConfig.h"

#include <QApplication>
#include <QDir>
#include <QTest>

// Test files read into a card list, written back and read again.
class TestStoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void feffIsKeptThroughReadSaveRead_data();
    void feffIsKeptThroughReadSaveRead();

private:
    QList<QStringList> cards() const;

    std::unique_ptr<support::TempConfig> m_config;
    fw::Window* m_window = nullptr;
    fw::Listbox* m_cards = nullptr;
};

// Builds a new folder and list for each data row, so that the cards read in one row cannot reach
// the next.
void TestStoreTest::init()
{
    m_config = std::make_unique<support::TempConfig>();
    QDir().mkpath(m_config->dataPath());
    m_window = new fw::Window();
    m_cards = new fw::Listbox(m_window, QStringLiteral("cards"));
    m_cards->setColumnCount(2);
}

void TestStoreTest::cleanup()
{
    fw::destroyAllWindows();
    m_config.reset();
}

// Takes exactly two cells per row, the form of the expected values: a card without an answer gives
// an empty second string.
QList<QStringList> TestStoreTest::cards() const
{
    QList<QStringList> rows;
    for (int row = 0; row < m_cards->ListCount(); ++row)
        rows.append({ m_cards->Cell(row, 0), m_cards->Cell(row, 1) });
    return rows;
}

void TestStoreTest::feffIsKeptThroughReadSaveRead_data()
{
    // U+FEFF is EF BB BF in UTF-8. At the very start of a file it serves as a byte order mark;
    // anywhere else it is text and must stay.
    const QString feff(QChar(0xFEFF));
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QStringList>>("expected");
    // The middle line has no TAB, so it becomes a card with the mark as its question and an empty
    // answer. Decoding each line as a text of its own could take the mark for a BOM and lose it.
    QTest::newRow("line_of_only_feff") << QByteArray("a\tb\n\xEF\xBB\xBF\nc\td\n")
                                       << QList<QStringList> { { "a", "b" }, { feff, "" }, { "c", "d" } };
    QTest::newRow("answer_begins_with_feff") << QByteArray("q\t\xEF\xBB\xBF"
                                                           "a\n")
                                             << QList<QStringList> { { "q", feff + "a" } };
    QTest::newRow("question_begins_with_feff")
        << QByteArray("q\ta\n\xEF\xBB\xBFq2\ta2\n") << QList<QStringList> { { "q", "a" }, { feff + "q2", "a2" } };
    // Of the two marks only the first is the file's BOM. The second belongs to the question, so
    // the card is expected to begin with one U+FEFF.
    QTest::newRow("first_question_after_bom")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFq\ta\n") << QList<QStringList> { { feff + "q", "a" } };
}

void TestStoreTest::feffIsKeptThroughReadSaveRead()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QStringList>, expected);
    m_config->writeData(QStringLiteral("Feff.txt"), file);
    TestStore::getFileData(QStringLiteral("Feff"), m_cards);
    QCOMPARE(cards(), expected);
    QVERIFY(TestStore::saveFileData(QStringLiteral("Feff"), m_cards));
    // The list still holds the cards of the first read, so this one must replace them: for a file
    // of two cards, appending would give four rows.
    TestStore::getFileData(QStringLiteral("Feff"), m_cards);
    QCOMPARE(cards(), expected);
}

QTEST_MAIN(TestStoreTest)
#include "tst_teststore.moc"

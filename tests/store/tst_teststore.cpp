// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/TestStore.h"
#include "tests/support/TempConfig.h"

#include <QDir>
#include <QTest>

// Test files read as cards, written back and read again.
class TestStoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void feffIsKeptThroughReadSaveRead_data();
    void feffIsKeptThroughReadSaveRead();

private:
    std::unique_ptr<support::TempConfig> m_config;
};

namespace {

// Turns cards into string lists that QCOMPARE can compare as a whole, order included.
QList<QStringList> rowsOf(const TestStore::Cards& cards)
{
    QList<QStringList> rows;
    for (const TestStore::Card& card : cards)
        rows.append({ card.question, card.answer });
    return rows;
}

} // namespace

void TestStoreTest::init()
{
    m_config = std::make_unique<support::TempConfig>();
    // The folder must exist before the save in the test, which would otherwise write nothing.
    QDir().mkpath(m_config->dataPath());
}

void TestStoreTest::cleanup()
{
    m_config.reset();
}

void TestStoreTest::feffIsKeptThroughReadSaveRead_data()
{
    // As UTF-8 this character is EF BB BF. At the very start of a file it is a byte order mark,
    // anywhere else it is text.
    const QString feff(QChar(0xFEFF));
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QStringList>>("expected");
    // The line is not empty and has no tab, so it gives a card with that question and an empty
    // answer.
    QTest::newRow("line_of_only_feff") << QByteArray("a\tb\n\xEF\xBB\xBF\nc\td\n")
                                       << QList<QStringList> { { "a", "b" }, { feff, "" }, { "c", "d" } };
    // Split so that the "a" is not taken as another digit of the escape.
    QTest::newRow("answer_begins_with_feff") << QByteArray("q\t\xEF\xBB\xBF"
                                                           "a\n")
                                             << QList<QStringList> { { "q", feff + "a" } };
    QTest::newRow("question_begins_with_feff")
        << QByteArray("q\ta\n\xEF\xBB\xBFq2\ta2\n") << QList<QStringList> { { "q", "a" }, { feff + "q2", "a2" } };
    // Only the first of the two is the mark and is dropped; the second belongs to the question.
    QTest::newRow("first_question_after_bom")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFq\ta\n") << QList<QStringList> { { feff + "q", "a" } };
}

void TestStoreTest::feffIsKeptThroughReadSaveRead()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QStringList>, expected);
    m_config->writeData(QStringLiteral("Feff.txt"), file);
    const TestStore::Cards cards = TestStore::readFileData(QStringLiteral("Feff")).cards;
    QCOMPARE(rowsOf(cards), expected);
    QVERIFY(TestStore::saveFileData(QStringLiteral("Feff"), cards) == TestStore::Written::Yes);
    // The hard row is the last one: its question written first in the file with nothing before it
    // would be taken for a mark and lose the character here.
    QCOMPARE(rowsOf(TestStore::readFileData(QStringLiteral("Feff")).cards), expected);
}

QTEST_GUILESS_MAIN(TestStoreTest)
#include "tst_teststore.moc"

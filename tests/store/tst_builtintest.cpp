// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/BuiltInTest.h"

#include <QFile>
#include <QTest>
#include <algorithm>

// The built-in cards are split by the list controls at CR and TAB, so every byte of the
// resource matters: a stray LF, a second TAB or a trailing CR would change the cards.
class BuiltInTestTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void wholeTextHasTheExpectedBytes();
    void everyRowIsOneWellFormedCard();
    void knownRows_data();
    void knownRows();
    void helperGivesTheResourceUnchanged();

private:
    QByteArray m_text;
    QList<QByteArray> m_rows;
};

// QtTest runs this once before the test functions, and a failed check here stops them from
// running. The others can therefore count on m_text and m_rows being filled.
void BuiltInTestTest::initTestCase()
{
    // Registers the resource by hand. When resources sit in a static library, the linker may drop
    // their own registration, and the open below would then fail.
    Q_INIT_RESOURCE(resources);
    QFile file(QStringLiteral(":/BridgeBids.txt"));
    QVERIFY2(file.open(QIODevice::ReadOnly), "the resource :/BridgeBids.txt is missing");
    m_text = file.readAll();
    // Splitting at n CRs gives n + 1 rows, so a CR after the last card would add an empty row.
    m_rows = m_text.split('\r');
}

void BuiltInTestTest::wholeTextHasTheExpectedBytes()
{
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        // Plain char may be signed. Without the cast a byte such as 0xE9 would be negative and
        // pass the test for below 0x80.
        const auto byte = static_cast<unsigned char>(m_text.at(i));
        const bool control = byte < 0x20 && byte != '\t' && byte != '\r';
        QVERIFY2(byte < 0x80 && !control,
            qPrintable(
                QStringLiteral("byte %1 at offset %2 is not printable ASCII, TAB or CR (an LF would split a card)")
                    .arg(byte, 2, 16, QLatin1Char('0'))
                    .arg(i)));
    }
    // The CRs stand between the rows: 49 of them part 50 cards.
    QCOMPARE(m_text.count('\r'), 49);
    QVERIFY2(!m_text.endsWith('\r'), "the last row must not be followed by a CR");
    // The total counts separators too. With 49 CRs and one TAB in each of 50 rows, 9643 - 49 - 50
    // leaves 9544 characters of card text.
    QCOMPARE(m_text.size(), 9643);
}

void BuiltInTestTest::everyRowIsOneWellFormedCard()
{
    QCOMPARE(m_rows.size(), 50);
    // The shortest and longest sides, as the help and the control panel state them.
    qsizetype shortest[2] = { 1 << 20, 1 << 20 };
    // Index 0 is the question and 1 the answer, in the order of sides below. The minimum starts at
    // 1048576, far above the whole text's size, so the first row replaces it.
    qsizetype longest[2] = { 0, 0 };
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        const QByteArray& row = m_rows.at(r);
        const QString where = QStringLiteral("row %1: ").arg(r + 1);
        // Checked before the split, so that indexOf below finds a TAB and cannot give -1.
        QVERIFY2(row.count('\t') == 1, qPrintable(where + QStringLiteral("needs exactly one TAB")));

        const qsizetype tab = row.indexOf('\t');
        const QByteArray question = row.left(tab);
        const QByteArray answer = row.mid(tab + 1);
        const struct
        {
            const char* name;
            const QByteArray& text;
            qsizetype min, max;
        } sides[] = { { "question", question, 16, 180 }, { "answer", answer, 8, 432 } };
        for (int k = 0; k < 2; ++k) {
            const auto& side = sides[k];
            shortest[k] = std::min(shortest[k], side.text.size());
            longest[k] = std::max(longest[k], side.text.size());
            const QString what = where + QLatin1String(side.name);
            QVERIFY2(side.text.size() >= side.min && side.text.size() <= side.max,
                qPrintable(what
                    + QStringLiteral(" has %1 characters, not %2 to %3")
                          .arg(side.text.size())
                          .arg(side.min)
                          .arg(side.max)));
            QVERIFY2(!side.text.startsWith(' ') && !side.text.endsWith(' '),
                qPrintable(what + QStringLiteral(" begins or ends with a blank")));
        }
    }
    // The range checks in the loop would also pass if each question had 20 to 100 characters.
    // These four comparisons require that some card really reaches each limit.
    QCOMPARE(shortest[0], 16);
    QCOMPARE(longest[0], 180);
    QCOMPARE(shortest[1], 8);
    QCOMPARE(longest[1], 432);
}

void BuiltInTestTest::knownRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("question");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("first") << 1
                           << QByteArray("Your partner opens 2 Clubs. You have 0 High Card Points. What is your bid?")
                           << QByteArray("Use Steps and bid 2 Diamonds, indicating 0-3 points.");
    QTest::newRow("phases") << 41 << QByteArray("What are the 4 Phases in Bridge?")
                            << QByteArray("Deal, Bid, Play, and Score.");
    QTest::newRow("last") << 50 << QByteArray("What is a Convention?")
                          << QByteArray("A Convention is a bidding strategy agreed between the partners.");
}

void BuiltInTestTest::knownRows()
{
    QFETCH(int, row);
    QFETCH(QByteArray, question);
    QFETCH(QByteArray, answer);
    // Keeps the at() below in range. Rows count from 1 in the data, so row 41 is index 40.
    QVERIFY(row <= m_rows.size());
    QCOMPARE(m_rows.at(row - 1), question + '\t' + answer);
}

// Both windows fill their hidden lists through the helper; a decoding step that changed
// a byte would give them cards that differ from the resource.
void BuiltInTestTest::helperGivesTheResourceUnchanged()
{
    QCOMPARE(BuiltInTest::text().size(), m_text.size());
    // toLatin1 turns each character up to U+00FF into one byte, so ASCII text comes back byte for
    // byte and can be compared with the raw resource.
    QCOMPARE(BuiltInTest::text().toLatin1(), m_text);
}

// No window is made here, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(BuiltInTestTest)
#include "tst_builtintest.moc"

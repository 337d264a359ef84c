// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Text.h"

#include <QTest>
#include <limits>

// Checks the framework's text and number helpers: reading a number from text, writing one, cutting
// to a whole number, picking a field and comparing without case. The first, second and fourth are
// driven by tables, where each row is one call with its expected result. The helpers are called
// directly, so no window or event loop is involved.
class TextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void val_data();
    void val();
    void strOfDouble_data();
    void strOfDouble();
    void wholeTruncatesAndSaturates();
    void nthField_data();
    void nthField();
    void equalityIgnoresCase();
};

void TextTest::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "162" << 162.0;
    QTest::newRow("negative") << "-20" << -20.0;
    QTest::newRow("leading_blanks") << "  150" << 150.0;
    QTest::newRow("leading_line_break_and_indent") << "\n    1" << 1.0;
    QTest::newRow("leading_cr_lf_tab") << "\r\n\t2.5" << 2.5;
    QTest::newRow("leading_form_feed_vertical_tab") << "\f\v7" << 7.0;
    QTest::newRow("long_indent") << (QString(100, QLatin1Char(' ')) + "42") << 42.0;
    QTest::newRow("only_white_space") << " \n\t " << 0.0;
    // Reading stops at the first character that cannot belong to the number, and what came before
    // it counts.
    QTest::newRow("trailing_text") << "60000ms" << 60000.0;
    QTest::newRow("decimal") << "0.5" << 0.5;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    // Text that is no finite decimal number gives 0, not infinity or an error. 1e400 is beyond a
    // double's range of about 1.8e308, and 0x10 is not read as 16.
    QTest::newRow("infinity_is_no_number") << "inf" << 0.0;
    QTest::newRow("hex_is_no_number") << "0x10" << 0.0;
    QTest::newRow("huge") << "1e400" << 0.0;
}

void TextTest::val()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(fw::Val(text), value);
}

void TextTest::strOfDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    // 0.1 has no exact binary form; the short text is expected, not the long tail of digits.
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("whole") << 1.0 << "1";
    QTest::newRow("thirty") << 30.0 << "30";
    QTest::newRow("negative") << -2.5 << "-2.5";
}

void TextTest::strOfDouble()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(fw::Str(value), text);
}

void TextTest::wholeTruncatesAndSaturates()
{
    QCOMPARE(fw::whole(4.99), 4);
    // Cuts towards zero; rounding down would give -5.
    QCOMPARE(fw::whole(-4.99), -4);
    QCOMPARE(fw::whole(1360 / 340.0), 4);
    // 1e12 is far above 2147483647. Converting such a double, or NaN, straight to an integer is
    // undefined in C++, so whole() has to deal with them first.
    QCOMPARE(fw::whole(1e12), std::numeric_limits<int32_t>::max());
    QCOMPARE(fw::whole(-1e12), std::numeric_limits<int32_t>::min());
    QCOMPARE(fw::whole(std::numeric_limits<double>::quiet_NaN()), 0);
}

void TextTest::nthField_data()
{
    QTest::addColumn<QString>("text");
    // Fields count from 1.
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("field");
    QTest::newRow("first") << "150,200" << 1 << "150";
    QTest::newRow("second") << "150,200" << 2 << "200";
    // A field past the end and a field that is empty both give "", so the result does not tell
    // them apart.
    QTest::newRow("missing") << "150" << 2 << "";
    QTest::newRow("third_of_three") << "1,2,3" << 3 << "3";
    QTest::newRow("empty_field") << "a,,b" << 2 << "";
}

void TextTest::nthField()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, field);
    QCOMPARE(fw::NthField(text, QStringLiteral(","), n), field);
}

void TextTest::equalityIgnoresCase()
{
    QVERIFY(fw::TextEquals(QStringLiteral("Bridge Bids"), QStringLiteral("bridge BIDS")));
    // A common beginning is not enough; the lengths have to agree too.
    QVERIFY(!fw::TextEquals(QStringLiteral("See"), QStringLiteral("SeeHear")));
}

QTEST_GUILESS_MAIN(TextTest)
#include "tst_text.moc"

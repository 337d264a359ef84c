// SPDX-License-Identifier: GPL-3.0-or-later
// The update document as plain text, and its version against a running 1.2.0.
#include "help/UpdateDocument.h"

#include <QTest>

// Checks the text functions that read an update document: building tags, cutting out an element's
// text, comparing a version and choosing the address to open. They are called as static functions
// on plain strings, so the tests share no state and need neither window nor server. Each _data
// function fills a table, and the test of the same name runs once per row with a single
// comparison. The rows together spell out the rules, so a change in parsing shows up as a named
// row.
class UpdateDocumentTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tagsAreTheNameInBrackets();
    void returnValue_data();
    void returnValue();
    void isCurrent_data();
    void isCurrent();
    void downloadAddress_data();
    void downloadAddress();
};

// The tags keep the case of the name they are given; ignoring case is left to the search in
// returnValue().
void UpdateDocumentTest::tagsAreTheNameInBrackets()
{
    QCOMPARE(UpdateDocument::startTag("CurrentVersion"), QStringLiteral("<CurrentVersion>"));
    QCOMPARE(UpdateDocument::endTag("CurrentVersion"), QStringLiteral("</CurrentVersion>"));
}

// The value is the raw text between the first start tag and the first end tag after it. If either
// is missing the result is empty.
void UpdateDocumentTest::returnValue_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    const QString doc = "<?xml version=\"1.0\"?>\n<Update>\n<CurrentVersion>1.3.0</CurrentVersion>\n"
                        "<Description>Faster cards.</Description>\n</Update>\n";
    QTest::newRow("version") << doc << "CurrentVersion"
                             << "1.3.0";
    QTest::newRow("description") << doc << "Description"
                                 << "Faster cards.";
    // A missing element and an empty one give the same result, so a caller cannot tell them apart.
    QTest::newRow("missing_element") << doc << "Download"
                                     << "";
    QTest::newRow("doubled_the_first_counts")
        << "<CurrentVersion>1.3.0</CurrentVersion><CurrentVersion>9.9.9</CurrentVersion>"
        << "CurrentVersion"
        << "1.3.0";
    QTest::newRow("tags_in_capitals") << "<CURRENTVERSION>2.0.0</CURRENTVERSION>"
                                      << "CurrentVersion"
                                      << "2.0.0";
    QTest::newRow("tags_in_lower_case") << "<currentversion>2.0.0</currentversion>"
                                        << "CurrentVersion"
                                        << "2.0.0";
    // Start and end tag are each matched without regard to case, so they need not agree with each
    // other.
    QTest::newRow("mixed_case_pair") << "<currentVERSION>2.0.0</CurrentVersion>"
                                     << "CurrentVersion"
                                     << "2.0.0";
    // The start tag must match up to its closing bracket; an attribute or a blank before the
    // bracket makes the element count as missing.
    QTest::newRow("start_tag_with_attribute") << "<CurrentVersion kind=\"final\">2.0.0</CurrentVersion>"
                                              << "CurrentVersion"
                                              << "";
    QTest::newRow("start_tag_with_blank") << "<CurrentVersion >2.0.0</CurrentVersion>"
                                          << "CurrentVersion"
                                          << "";
    QTest::newRow("no_end_tag") << "<CurrentVersion>2.0.0"
                                << "CurrentVersion"
                                << "";
    // An end tag ahead of the start tag does not count, which leaves this element unclosed and its
    // value empty.
    QTest::newRow("end_tag_only_before_start") << "</CurrentVersion><CurrentVersion>2.0.0"
                                               << "CurrentVersion"
                                               << "";
    // The search for the end tag begins after the start tag. Taking the first end tag in the text
    // would put the end before the beginning.
    QTest::newRow("end_tag_searched_after_the_start") << "</CurrentVersion><CurrentVersion>2.0.0</CurrentVersion>"
                                                      << "CurrentVersion"
                                                      << "2.0.0";
    QTest::newRow("empty_element") << "<CurrentVersion></CurrentVersion>"
                                   << "CurrentVersion"
                                   << "";
    // Blanks are kept here, so code that needs a bare value has to trim it itself.
    QTest::newRow("not_trimmed") << "<CurrentVersion> 2.0.0 </CurrentVersion>"
                                 << "CurrentVersion"
                                 << " 2.0.0 ";
    QTest::newRow("description_over_several_lines")
        << "<Description>\n  New cards:\r\n\tbridge openings\n  and more  \n</Description>"
        << "Description"
        << "\n  New cards:\r\n\tbridge openings\n  and more  \n";
    QTest::newRow("no_entity_decoded") << "<Description>Q&amp;A &lt;b&gt;</Description>"
                                       << "Description"
                                       << "Q&amp;A &lt;b&gt;";
    QTest::newRow("markup_inside_kept") << "<Description><b>bold</b></Description>"
                                        << "Description"
                                        << "<b>bold</b>";
    // Nesting is not tracked: the value runs from the outer start tag to the inner end tag, giving
    // "a<Description>b" and dropping the "c".
    QTest::newRow("nested_same_name_ends_at_first_end") << "<Description>a<Description>b</Description>c</Description>"
                                                        << "Description"
                                                        << "a<Description>b";
    QTest::newRow("empty_content") << ""
                                   << "CurrentVersion"
                                   << "";
    // The card symbol takes two UTF-16 units in a QString. Positions counted in characters or
    // bytes instead would cut the value in the wrong place.
    QTest::newRow("non_ascii_positions") << "<Description>Früh 🃏 übung</Description>"
                                         << "Description"
                                         << "Früh 🃏 übung";
}

void UpdateDocumentTest::returnValue()
{
    QFETCH(QString, content);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QCOMPARE(UpdateDocument::returnValue(content, name), value);
}

// All rows are measured against 1.2.0. The first three fields are compared as numbers, and a field
// that is absent counts as 0.
void UpdateDocumentTest::isCurrent_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("current");

    QTest::newRow("same") << "1.2.0" << true;
    QTest::newRow("missing_third_field_counts_0") << "1.2" << true;
    QTest::newRow("fourth_field_ignored") << "1.2.0.7" << true;
    QTest::newRow("leading_zero") << "01.2.0" << true;
    // Only the digits at the start of a field count, so "0beta" reads as 0 and the version as
    // 1.2.0.
    QTest::newRow("number_at_the_start_of_a_field") << "1.2.0beta" << true;
    QTest::newRow("on_its_own_line") << "\n    1.2.0\n  " << true;
    // Breaks and tabs are ignored around each field too, not just around the whole: the fields
    // read 1, 2 and 0.
    QTest::newRow("on_its_own_line_crlf_tabs") << "\r\n\t\t1.\r\n2.\n0\r\n\t" << true;
    QTest::newRow("newer_on_its_own_line") << "\n    1.3.0\n  " << false;
    QTest::newRow("newer_minor") << "1.3.0" << false;
    // The question is whether the versions are equal, not which is higher, so 1.1.9 is as little
    // current as 1.3.0.
    QTest::newRow("older_is_offered_too") << "1.1.9" << false;
    QTest::newRow("newer_bug") << "1.2.1" << false;
    QTest::newRow("newer_major") << "2.2.0" << false;
    // With its absent fields taken as 0 this is 1.0.0, and the second field, 0, differs from 2.
    QTest::newRow("one_field") << "1" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no_number") << "abc" << false;
}

void UpdateDocumentTest::isCurrent()
{
    QFETCH(QString, version);
    QFETCH(bool, current);
    // The running version is fixed here, so the rows do not depend on the version being built.
    QCOMPARE(UpdateDocument::isCurrent(version, 1, 2, 0), current);
}

// Only an http or https address with a host and no blank inside is used. Everything else gives the
// fallback passed by the caller.
void UpdateDocumentTest::downloadAddress_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("address");

    // Has to stay equal to the fallback that downloadAddress() passes below, or every row
    // expecting it fails.
    const QString site = "https://www.example.com";
    QTest::newRow("none") << "<CurrentVersion>1.3.0</CurrentVersion>" << site;
    QTest::newRow("https") << "<Download>https://dl.example.com/torvane-1.3.0.tar.gz</Download>"
                           << "https://dl.example.com/torvane-1.3.0.tar.gz";
    QTest::newRow("http_in_capitals") << "<DOWNLOAD>http://dl.example.com/get</DOWNLOAD>"
                                      << "http://dl.example.com/get";
    // Unlike returnValue(), this function trims blanks and line breaks around the address.
    QTest::newRow("blanks_and_breaks_around") << "<Download>\n  https://dl.example.com/get \n</Download>"
                                              << "https://dl.example.com/get";
    QTest::newRow("file") << "<Download>file:///usr/bin/xterm</Download>" << site;
    QTest::newRow("javascript") << "<Download>javascript:alert(1)</Download>" << site;
    QTest::newRow("mailto") << "<Download>mailto:someone@example.com</Download>" << site;
    // A path alone is not joined to the site's address; the plain fallback is returned.
    QTest::newRow("relative") << "<Download>/downloads/torvane</Download>" << site;
    QTest::newRow("no_host") << "<Download>https://</Download>" << site;
    // The address is refused as a whole, neither cut at the blank nor encoded.
    QTest::newRow("blank_inside") << "<Download>https://dl.example.com/a b</Download>" << site;
    QTest::newRow("empty") << "<Download></Download>" << site;
}

void UpdateDocumentTest::downloadAddress()
{
    QFETCH(QString, content);
    QFETCH(QString, address);
    QCOMPARE(UpdateDocument::downloadAddress(content, "https://www.example.com"), address);
}

// Needs no GUI application, since only strings are handled, so it also runs without a display.
QTEST_GUILESS_MAIN(UpdateDocumentTest)
#include "tst_updatedocument.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Module1.h"
#include "core/prefModule.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempConfig.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// A copy of the seven preference values. The rows of loader_data() fill it by position, so the
// order of the fields matters: a swap of top and left, or of laser and shuffle, would compile and
// go unnoticed.
struct Record
{
    int top, left;
    QString mode;
    int rate, interval;
    bool laser, shuffle;
};

// Takes the values in the field order of Record; keep the two in step.
Record current()
{
    using namespace prefModule;
    return { Window1Top, Window1Left, MyMode, SpeakingRate, ThisInterval, MyLaser, MyShuffle };
}

} // namespace

// Lets a Record be a column of test data. It has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Record)

class PrefsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void firstRunMakesFolderAndIndex();
    void existingFolderIsNeverRepaired();
    void loader_data();
    void loader();
    void writerWritesSixLinesThatReadBack();
    void badFilesNeverCrash_data();
    void badFilesNeverCrash();
    void dataFolderThatIsAFile();
    void failedSaveKeepsTheOldFile();

private:
    std::unique_ptr<support::TempConfig> m_config;
};

// The old folder is released before a new one is made, so two never exist together. The
// preferences are globals that outlive a test, so Initialise() sets them back; without it, values
// from one row would show up in the next.
void PrefsTest::init()
{
    m_config.reset();
    m_config = std::make_unique<support::TempConfig>();
    prefModule::Initialise();
}

// With no preferences file in the new folder, loadPrefs() supplies the defaults checked here. The
// index is compared byte for byte and has no line end.
void PrefsTest::firstRunMakesFolderAndIndex()
{
    Module1::CheckFolder();
    QVERIFY(QFileInfo(m_config->dataPath()).isDir());
    QCOMPARE(m_config->readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids"));
    prefModule::loadPrefs();
    const Record r = current();
    QCOMPARE(r.top, 150);
    QCOMPARE(r.left, 150);
    QCOMPARE(r.mode, QStringLiteral("SeeHear"));
    QCOMPARE(r.rate, 162);
    QCOMPARE(r.interval, 60000);
    QVERIFY(r.laser);
    QVERIFY(r.shuffle);
}

// An existing folder without an index stays as it is: CheckFolder() creates the index only
// together with the folder.
void PrefsTest::existingFolderIsNeverRepaired()
{
    QDir().mkpath(m_config->dataPath());
    Module1::CheckFolder();
    QVERIFY(!QFile::exists(m_config->dataPath() + QStringLiteral("/testindex.txt")));
}

// The file exists in each row, so a key that is missing or unreadable keeps the zero value from
// Initialise() and does not get the first-run default. An empty file thus gives rate 0, not 162.
void PrefsTest::loader_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Record>("expected");
    const QByteArray full = "#Window1Position 200,300\n#MyMode See\n#SpeakingRate 180\n#ThisInterval 8000\n"
                            "#MyLaser False\n#MyShuffle True\n";
    QTest::newRow("full_file") << full << Record { 200, 300, "See", 180, 8000, false, true };
    QTest::newRow("empty_file_keeps_zero_values") << QByteArray() << Record { 0, 0, "", 0, 0, false, false };
    QTest::newRow("keys_ignore_case") << QByteArray("#mymode See\n#MYLASER true\n#myshuffle TRUE\n")
                                      << Record { 0, 0, "See", 0, 0, true, true };
    QTest::newRow("other_values_are_false")
        << QByteArray("#MyLaser yes\n#MyShuffle 1\n") << Record { 0, 0, "", 0, 0, false, false };
    QTest::newRow("comment_lines_skipped")
        << QByteArray("'#MyMode See\n' anything\n#SpeakingRate 130\n") << Record { 0, 0, "", 130, 0, false, false };
    QTest::newRow("line_without_blank_ignored")
        << QByteArray("#MyMode\n#SpeakingRate 140\n") << Record { 0, 0, "", 140, 0, false, false };
    // The key ends at the first blank and the rest is the value, so the second blank stays in
    // front of See.
    QTest::newRow("two_blanks_keep_the_second")
        << QByteArray("#MyMode  See\n") << Record { 0, 0, " See", 0, 0, false, false };
    // Reading stops at the first line that starts with neither # nor an apostrophe, so the
    // interval of 9000 is not reached. The next two rows show the same for a leading blank and for
    // a letter.
    QTest::newRow("empty_line_ends_reading")
        << QByteArray("#SpeakingRate 140\n\n#ThisInterval 9000\n") << Record { 0, 0, "", 140, 0, false, false };
    QTest::newRow("blank_line_start_ends_reading")
        << QByteArray(" #SpeakingRate 140\n#ThisInterval 9000\n") << Record { 0, 0, "", 0, 0, false, false };
    QTest::newRow("letter_ends_reading") << QByteArray("#SpeakingRate 140\nx\n#ThisInterval 9000\n")
                                         << Record { 0, 0, "", 140, 0, false, false };
    // A single number sets the top and leaves the left at 0.
    QTest::newRow("position_without_comma")
        << QByteArray("#Window1Position 75\n") << Record { 75, 0, "", 0, 0, false, false };
    QTest::newRow("third_field_ignored") << QByteArray("#Window1Position 1,2,3\n")
                                         << Record { 1, 2, "", 0, 0, false, false };
    QTest::newRow("last_occurrence_wins")
        << QByteArray("#MyMode See\n#MyMode SeeHear\n") << Record { 0, 0, "SeeHear", 0, 0, false, false };
    QTest::newRow("tab_is_no_separator") << QByteArray("#MyMode\tSee\n") << Record { 0, 0, "", 0, 0, false, false };
    QTest::newRow("crlf_and_no_last_line_end")
        << QByteArray("#MyMode See\r\n#SpeakingRate 150") << Record { 0, 0, "See", 150, 0, false, false };
    // Leading digits count and the text after them is dropped, so 6000ms gives 6000; abc has no
    // digits and gives 0.
    QTest::newRow("number_with_trailing_text")
        << QByteArray("#ThisInterval 6000ms\n#SpeakingRate abc\n") << Record { 0, 0, "", 0, 6000, false, false };
}

void PrefsTest::loader()
{
    QFETCH(QByteArray, file);
    QFETCH(Record, expected);
    m_config->writeData(QStringLiteral("torvane.txt"), file);
    prefModule::loadPrefs();
    const Record r = current();
    // Compared field by field so that a failure shows which value is wrong.
    QCOMPARE(r.top, expected.top);
    QCOMPARE(r.left, expected.left);
    QCOMPARE(r.mode, expected.mode);
    QCOMPARE(r.rate, expected.rate);
    QCOMPARE(r.interval, expected.interval);
    QCOMPARE(r.laser, expected.laser);
    QCOMPARE(r.shuffle, expected.shuffle);
}

void PrefsTest::writerWritesSixLinesThatReadBack()
{
    // The folder is made by hand because this test does not call CheckFolder().
    QDir().mkpath(m_config->dataPath());
    // A negative position is included because a window can stand partly off the screen; the sign
    // has to survive writing and reading.
    prefModule::Window1Top = -5;
    prefModule::Window1Left = 310;
    prefModule::MyMode = QStringLiteral("See");
    prefModule::SpeakingRate = 175;
    prefModule::ThisInterval = 1800000;
    prefModule::MyLaser = false;
    prefModule::MyShuffle = true;
    prefModule::savePrefs();
    QCOMPARE(m_config->readData(QStringLiteral("torvane.txt")),
        QByteArray("#Window1Position -5,310\n#MyMode See\n#SpeakingRate 175\n#ThisInterval 1800000\n"
                   "#MyLaser False\n#MyShuffle True\n"));
    // Clears the globals, so that the values checked below can only come from the file.
    prefModule::Initialise();
    prefModule::loadPrefs();
    const Record r = current();
    QCOMPARE(r.top, -5);
    QCOMPARE(r.left, 310);
    QCOMPARE(r.mode, QStringLiteral("See"));
    QCOMPARE(r.rate, 175);
    QCOMPARE(r.interval, 1800000);
    QVERIFY(!r.laser);
    QVERIFY(r.shuffle);
}

void PrefsTest::badFilesNeverCrash_data()
{
    QTest::addColumn<QByteArray>("file");
    QByteArray binary;
    // As 37 is odd, the low byte runs through all 256 values before it repeats, so the 4096 bytes
    // hold each value 16 times, NUL and line ends among them.
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 37) & 0xFF);
    QTest::newRow("binary") << binary;
    QTest::newRow("ten_megabyte_line") << QByteArray("#MyMode ") + QByteArray(10 * 1024 * 1024, 'x');
    // 0xC3 opens a two-byte character but 0x28 cannot continue one, and 0xFF never occurs in
    // UTF-8.
    QTest::newRow("invalid_utf8") << QByteArray("#MyMode \xC3\x28\xFF\n#SpeakingRate 150\n");
    // The length is given because the constructor would otherwise stop at the NUL: 13 bytes for
    // the first line and 18 for the second make 31.
    QTest::newRow("nul_bytes") << QByteArray("#MyMode S\0ee\n#SpeakingRate 150\n", 31);
    QTest::newRow("no_line_end_at_all") << QByteArray("#SpeakingRate 150");
}

// Getting past loadPrefs() is the main check; the save afterwards shows that whatever was read can
// be written out again.
void PrefsTest::badFilesNeverCrash()
{
    QFETCH(QByteArray, file);
    m_config->writeData(QStringLiteral("torvane.txt"), file);
    prefModule::loadPrefs();
    // The file exists, so no defaults: whatever parsed stands, and a save still writes six lines.
    prefModule::savePrefs();
    QCOMPARE(m_config->readData(QStringLiteral("torvane.txt")).count('\n'), 6);
}

// A plain file sits where the folder should be, so no preferences can be read and the defaults
// apply, here a rate of 162. Neither CheckFolder() nor savePrefs() may replace the file.
void PrefsTest::dataFolderThatIsAFile()
{
    QFile f(m_config->dataPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a folder");
    f.close();
    Module1::CheckFolder();
    prefModule::loadPrefs();
    QCOMPARE(prefModule::SpeakingRate, 162);
    prefModule::savePrefs();
    QVERIFY(QFileInfo(m_config->dataPath()).isFile());
}

void PrefsTest::failedSaveKeepsTheOldFile()
{
    m_config->writeData(QStringLiteral("torvane.txt"), "#MyMode See\n");
    prefModule::MyMode = QStringLiteral("SeeHear");
    {
        // The limit of 16 bytes is used up by the key #Window1Position alone, so the save fails
        // within its first line. The block ends the limit before the checks run.
        support::FileSizeLimit full(16);
        prefModule::savePrefs();
    }
    // The old content must be whole: a save that emptied the file before writing would lose it
    // here.
    QCOMPARE(m_config->readData(QStringLiteral("torvane.txt")), QByteArray("#MyMode See\n"));
    // Nothing half-written is left beside it either.
    QCOMPARE(QDir(m_config->dataPath()).entryList(QDir::Files), QStringList { "torvane.txt" });
}

QTEST_GUILESS_MAIN(PrefsTest)
#include "tst_prefs.moc"

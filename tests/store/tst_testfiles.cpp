// SPDX-License-Identifier: GPL-3.0-or-later
// Which names can be tests, and how a test's file is found letter case aside.
#include "store/TestStore.h"
#include "tests/support/TempConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTest>

// Checks which names TestStore accepts for a test and which files its clean-up calls remove from
// the data folder. Each test function or row gets an empty folder from init(), fills it with small
// files, makes one or more store calls and compares the sorted names that remain. The files meant
// to stay matter as much as those meant to go, so most of the sets contain names that nearly
// match.
class TestFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void testNames_data();
    void testNames();
    void deletingFindsEveryLetterCase();
    void aWrittenFileReplacesItsOtherCases_data();
    void aWrittenFileReplacesItsOtherCases();
    void leftoverTemporaryCopiesGoAndNothingElse();

private:
    QStringList files() const;
    std::unique_ptr<support::TempConfig> m_config;
};

void TestFilesTest::init()
{
    // The old one is destroyed first. Plain assignment would construct the new TempConfig before
    // destroying the old, whose destructor would then run last.
    m_config.reset();
    m_config = std::make_unique<support::TempConfig>();
    QDir().mkpath(m_config->dataPath());
}

// sort() is case-sensitive, so capitals come before small letters: "Spanishes.txt" stands before
// "testindex.txt" in the expected lists.
QStringList TestFilesTest::files() const
{
    QStringList names = QDir(m_config->dataPath()).entryList(QDir::Files);
    names.sort();
    return names;
}

void TestFilesTest::testNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "Spanish" << true;
    QTest::newRow("blanks_and_dots") << "A very long fil" << true;
    // The literal is split because the "a" of "ais" is a hex digit and would be read as part of
    // the escape before it.
    QTest::newRow("unicode") << QString::fromUtf8("Fran\xC3\xA7"
                                                  "ais")
                             << true;
    QTest::newRow("dots_inside") << "v1.2" << true;
    // Only the exact name is reserved, not names that begin with it.
    QTest::newRow("index_almost") << "testindex2" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dotdot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    // The zero character is appended on its own, since a conversion from a C string would stop at
    // it.
    QTest::newRow("nul") << QStringLiteral("a") + QChar(0) << false;
    // The index keeps one name to a line, so a name with a line break would come back as two.
    QTest::newRow("line_feed") << "a\nb" << false;
    QTest::newRow("carriage_return") << "a\rb" << false;
    QTest::newRow("index") << "testindex" << false;
    QTest::newRow("index_upper") << "TESTINDEX" << false;
    // Reserved because the settings live in torvane.txt; the capital shows that letter case does
    // not matter.
    QTest::newRow("preferences") << "Torvane" << false;
}

void TestFilesTest::testNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(TestStore::isTestName(name), valid);
    // The two calls must agree: a name that is refused gives a null file, a valid one a file
    // object.
    QCOMPARE(TestStore::testFile(name) != nullptr, valid);
}

void TestFilesTest::deletingFindsEveryLetterCase()
{
    // The first three differ from the name only in letter case, in the stem or the extension, and
    // must go. "Spanishes.txt" merely begins with the name and must stay.
    for (const char* name : { "spanish.txt", "SPANISH.txt", "Spanish.TXT", "Spanishes.txt", "testindex.txt" })
        m_config->writeData(QString::fromLatin1(name), "uno\tone\n");
    QVERIFY(TestStore::deleteTestFile(QStringLiteral("Spanish")));
    QCOMPARE(files(), (QStringList { "Spanishes.txt", "testindex.txt" }));
    // A file already gone is no failure, and no name reaches the index.
    QVERIFY(TestStore::deleteTestFile(QStringLiteral("Spanish")));
    // Succeeds without deleting anything, as the list below shows.
    QVERIFY(TestStore::deleteTestFile(QStringLiteral("TestIndex")));
    QCOMPARE(files(), (QStringList { "Spanishes.txt", "testindex.txt" }));
}

void TestFilesTest::aWrittenFileReplacesItsOtherCases_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // The file spelt exactly as the name stays and its two variants go, while a file of another
    // name is not touched.
    QTest::newRow("other_cases_go") << QStringList { "spanish.txt", "SPANISH.txt", "Spanish.txt", "Other.txt" }
                                    << QStringList { "Other.txt", "Spanish.txt" };
    // Where case is ignored the folder shows one name for the file just written.
    QTest::newRow("one_file_stays") << QStringList { "spanish.txt" } << QStringList { "spanish.txt" };
}

void TestFilesTest::aWrittenFileReplacesItsOtherCases()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    for (const QString& name : before)
        m_config->writeData(name, "uno\tone\n");
    // The first row has an exact match, so the other cases are removed. The second has none, and
    // its only file must survive, since it may be the very file just written.
    TestStore::deleteOtherCases(QStringLiteral("Spanish"));
    QCOMPARE(files(), after);
}

void TestFilesTest::leftoverTemporaryCopiesGoAndNothingElse()
{
    // Copies named as the atomic writes name them, beside each of the program's files.
    QStringList leftovers;
    // The last two names have no finished file in the folder, so a leftover goes even when its
    // target does not exist.
    for (const char* target : { "torvane.txt", "testindex.txt", "Spanish.txt", "A very long fil.txt", "New.txt" }) {
        // The name has no placeholder of its own, so Qt appends a dot and six random letters.
        QTemporaryFile copy(m_config->dataPath() + QLatin1Char('/') + QString::fromUtf8(target));
        // Without this the file would vanish when the object goes out of scope.
        copy.setAutoRemove(false);
        QVERIFY(copy.open());
        copy.write("half a line");
        leftovers << QFileInfo(copy.fileName()).fileName();
    }
    // Its content is a complete index, yet it goes: the name decides, not what is inside.
    m_config->writeData(QStringLiteral("testindex.txt.AbCdEf"), "Bridge Bids\n");
    leftovers << QStringLiteral("testindex.txt.AbCdEf");
    // The user's own files, some of them much alike.
    const QStringList kept { "testindex.txt", "torvane.txt", "Spanish.txt", "torvane.txt.bak", "torvane.txt~",
        "torvane.txt.AbCdE", "torvane.txt.AbCdEfG", "torvane.txt.AbCd3f", "torvane.txt-AbCdEf", "notes.md.AbCdEf",
        "Spanish.TXT.AbCdEf", "Spanish.AbCdEf", ".txt.AbCdEf", "torvane.txtAbCdEf", "Caf\u00e9.txt.\u00e9bCdEf" };
    // The near misses have five or seven letters at the end, a digit among them, a dash for the
    // dot, ".TXT" for ".txt", nothing before ".txt", or a letter beyond ASCII.
    for (const QString& name : kept)
        m_config->writeData(name, "mine\n");
    // A folder whose name fits the pattern exactly; only files may be removed.
    QVERIFY(QDir(m_config->dataPath()).mkdir(QStringLiteral("torvane.txt.FolDer")));

    QStringList removed = TestStore::removeLeftoverTemporaryFiles();
    // Both lists are sorted before comparing, so the order of removal does not matter.
    removed.sort();
    leftovers.sort();
    QCOMPARE(removed, leftovers);
    QStringList expected = kept;
    expected.sort();
    // Hidden files are asked for because ".txt.AbCdEf" begins with a dot; files() would not list
    // it.
    QStringList left = QDir(m_config->dataPath()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QCOMPARE(left, expected);
    for (const QString& name : kept)
        QCOMPARE(m_config->readData(name), QByteArray("mine\n"));
    QVERIFY(QFileInfo(m_config->dataPath() + QStringLiteral("/torvane.txt.FolDer")).isDir());

    // Without a data folder there is nothing to do.
    QVERIFY(QDir(m_config->dataPath()).removeRecursively());
    QVERIFY(TestStore::removeLeftoverTemporaryFiles().isEmpty());
}

QTEST_GUILESS_MAIN(TestFilesTest)
#include "tst_testfiles.moc"

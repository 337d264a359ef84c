// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/FolderItem.h"
#include "framework/OpenDialog.h"
#include "framework/TextStreams.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Functions ending in _data fill the table for the function of the same name, which then runs once
// per row. The object lives for the whole run, so files written through m_config stay there for
// later tests; those that need a known content write it first.
class FilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readLineAcceptsEveryLineEnd_data();
    void readLineAcceptsEveryLineEnd();
    void readerSurvivesBadBytes();
    void readerTellsTextThatIsNoUtf8_data();
    void readerTellsTextThatIsNoUtf8();
    void folderListsItsChildren();
    void openDialogGoesThroughTheSeam();
    void childRefusesNamesThatAreNoFileNames_data();
    void childRefusesNamesThatAreNoFileNames();
    void writerReplacesOnlyWhenClosed();
    void writerFailsOnAFolder();
    void leadingFeffReadsBack();
    void preferencesFollowsXdgConfigHome();

private:
    QStringList readAll(const QByteArray& bytes);
    support::TempConfig m_config;
};

// Goes through a real file, overwriting f.txt on each call, and collects lines until Eof. A file
// that cannot be opened gives an empty list, just as an empty one does.
QStringList FilesTest::readAll(const QByteArray& bytes)
{
    m_config.writeData(QStringLiteral("f.txt"), bytes);
    fw::FolderItem file(m_config.dataPath() + QStringLiteral("/f.txt"));
    auto in = file.OpenAsTextFile();
    QStringList lines;
    while (in && !in->Eof())
        lines << in->ReadLine();
    return lines;
}

void FilesTest::readLineAcceptsEveryLineEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // A final line end closes the last line and does not begin another, so these four bytes give
    // two lines, not three.
    QTest::newRow("lf") << QByteArray("a\nb\n") << QStringList { "a", "b" };
    QTest::newRow("cr") << QByteArray("a\rb\r") << QStringList { "a", "b" };
    // CR LF counts once; taken as two ends it would give "a", "", "b", "".
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList { "a", "b" };
    QTest::newRow("mixed") << QByteArray("a\r\nb\rc\nd") << QStringList { "a", "b", "c", "d" };
    QTest::newRow("no_last_line_end") << QByteArray("Bridge Bids") << QStringList { "Bridge Bids" };
    QTest::newRow("empty_line_kept") << QByteArray("a\n\nb") << QStringList { "a", "", "b" };
    QTest::newRow("bom_dropped") << QByteArray("\xEF\xBB\xBFname\n") << QStringList { "name" };
    // Only the file's first three bytes can be a byte-order mark.
    QTest::newRow("feff_line_is_text") << QByteArray("a\tb\n\xEF\xBB\xBF\nc\td\n")
                                       << QStringList { "a\tb", QStringLiteral("\uFEFF"), "c\td" };
    QTest::newRow("feff_begins_later_line")
        << QByteArray("x\r\n\xEF\xBB\xBFy") << QStringList { "x", QStringLiteral("\uFEFFy") };
    // Just one mark is dropped: of the six leading bytes the first three go, and the next three
    // are read as U+FEFF.
    QTest::newRow("feff_after_bom") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFz\n")
                                    << QStringList { QStringLiteral("\uFEFFz") };
    QTest::newRow("utf8") << QByteArray("caf\xC3\xA9\n") << QStringList { QString::fromUtf8("caf\xC3\xA9") };
    QTest::newRow("empty_file") << QByteArray() << QStringList {};
}

void FilesTest::readLineAcceptsEveryLineEnd()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(readAll(bytes), lines);
}

void FilesTest::readerSurvivesBadBytes()
{
    // A CR LF split across the reader's 64 KiB chunks is still one line end.
    QByteArray split(64 * 1024 - 1, 'x');
    // The 65,535 x bytes put CR at offset 65,535, the last byte of the first chunk, and LF at
    // 65,536, the first byte of the second. A reader that forgot the CR in between would return an
    // extra empty line.
    split += "\r\nnext";
    QCOMPARE(readAll(split), (QStringList { QString(64 * 1024 - 1, QLatin1Char('x')), "next" }));

    // A line of 10 MiB fills 160 chunks and must still come back in one piece, with the line after
    // it intact.
    QByteArray longLine(10 * 1024 * 1024, 'y');
    longLine += "\nend";
    const QStringList lines = readAll(longLine);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).size(), 10 * 1024 * 1024);

    // The length is given because the literal holds a NUL, where QByteArray would otherwise stop:
    // FF FE 00 7A 0A makes five bytes. How the bad bytes are shown is left open; only the readable
    // end of the line is checked.
    const QStringList bad = readAll(QByteArray("\xFF\xFE\x00z\n", 5));
    QCOMPARE(bad.size(), 1);
    QVERIFY(bad.at(0).endsWith(QLatin1Char('z')));
}

void FilesTest::readerTellsTextThatIsNoUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("invalid");
    QTest::newRow("ascii") << QByteArray("a\tb\n") << false;
    QTest::newRow("utf8") << QByteArray("caf\xC3\xA9\tcoffee\n") << false;
    // The literal is split because "a" is a hex digit and would otherwise be taken into the \xBF
    // escape.
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF"
                                       "a\tb\r\n")
                         << false;
    // E9 opens a three-byte sequence in UTF-8, but a tab follows instead of a continuation byte.
    QTest::newRow("latin1") << QByteArray("caf\xE9\tcoffee\n") << true;
    // The bad byte sits in a last line without a line end, so the check must also cover what is
    // left over at the end of the file.
    QTest::newRow("latin1_last_line") << QByteArray("a\tb\nna\xEFve") << true;
    // C3 needs one more byte, and the line end comes instead.
    QTest::newRow("cut_sequence") << QByteArray("a\xC3\n") << true;
}

void FilesTest::readerTellsTextThatIsNoUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, invalid);
    m_config.writeData(QStringLiteral("f.txt"), bytes);
    fw::FolderItem file(m_config.dataPath() + QStringLiteral("/f.txt"));
    auto in = file.OpenAsTextFile();
    QVERIFY(in);
    // The flag is asked for after the last line has been read, so that a bad byte anywhere in the
    // file counts.
    while (!in->Eof())
        in->ReadLine();
    QCOMPARE(in->hadInvalidUtf8(), invalid);
}

void FilesTest::folderListsItsChildren()
{
    QTemporaryDir folder;
    // The names differ only in case and must both be listed, which takes a case-sensitive file
    // system.
    for (const char* name : { "One.txt", "one.TXT" }) {
        QFile file(folder.path() + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(folder.path() + QStringLiteral("/sub"));
    QStringList names = fw::FolderItem(folder.path()).childNames();
    // Sorting frees the check from the order of the listing; capitals come before small letters,
    // hence "One.txt" first.
    names.sort();
    QCOMPARE(names, (QStringList { "One.txt", "one.TXT", "sub" }));
    QVERIFY(fw::FolderItem(folder.path() + QStringLiteral("/One.txt")).childNames().isEmpty());

    const fw::FolderItemPtr root = fw::Volume(0);
    QVERIFY(root && root->Directory());
    // The root's path is itself a slash, so joining must not produce "//Documents". The test does
    // not create that folder.
    QCOMPARE(root->Child(QStringLiteral("Documents"))->NativePath(), QStringLiteral("/Documents"));
    QVERIFY(!fw::Volume(1));
}

void FilesTest::openDialogGoesThroughTheSeam()
{
    support::ScriptedDialogs dialogs;
    // Two answers are queued: a path for the first ShowModal and an empty string, meaning
    // cancelled, for the second, which must then return null.
    dialogs.chosenFiles << m_config.dataPath() + QStringLiteral("/Phrases.txt") << QString();
    fw::OpenDialog dialog;
    dialog.setTitle(QStringLiteral("Select a Text file"));
    dialog.setInitialDirectory(fw::SpecialFolder::UserHome());
    const fw::FolderItemPtr chosen = dialog.ShowModal();
    QVERIFY(chosen);
    QCOMPARE(chosen->Name(), QStringLiteral("Phrases.txt"));
    QVERIFY(!dialog.ShowModal());
    // The cancelled call is recorded too, and the title set once serves both calls.
    QCOMPARE(dialogs.openTitles, (QStringList { "Select a Text file", "Select a Text file" }));
    QCOMPARE(dialogs.openFolders.first(), QDir::homePath());
}

void FilesTest::childRefusesNamesThatAreNoFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("dot") << ".";
    QTest::newRow("dotdot") << "..";
    QTest::newRow("slash") << "../etc/passwd";
    // System calls end a path at the NUL, so this name would silently become "a".
    QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
}

void FilesTest::childRefusesNamesThatAreNoFileNames()
{
    QFETCH(QString, name);
    fw::FolderItem folder(m_config.configPath());
    QVERIFY(!folder.Child(name));
    // The same folder accepts an ordinary name, which shows that the refusal above is due to the
    // name. Nothing here creates ok.txt, so Child must not require the file to exist.
    QVERIFY(folder.Child(QStringLiteral("ok.txt")));
    // A plain file has no children.
    m_config.writeData(QStringLiteral("plain"), "x");
    QVERIFY(!fw::FolderItem(m_config.dataPath() + QStringLiteral("/plain")).Child(QStringLiteral("a")));
}

void FilesTest::writerReplacesOnlyWhenClosed()
{
    m_config.writeData(QStringLiteral("w.txt"), "old\n");
    fw::FolderItem file(m_config.dataPath() + QStringLiteral("/w.txt"));
    auto out = file.CreateTextFile();
    QVERIFY(out);
    out->WriteLine(QStringLiteral("new"));
    // With the writer still open, readers must see the old content whole; Close puts the new text
    // in its place and reports whether that worked.
    QCOMPARE(m_config.readData(QStringLiteral("w.txt")), QByteArray("old\n"));
    QVERIFY(out->Close());
    QCOMPARE(m_config.readData(QStringLiteral("w.txt")), QByteArray("new\n"));
}

void FilesTest::writerFailsOnAFolder()
{
    // The folder is named like a text file, so its name gives nothing away; both calls must answer
    // with null.
    QDir().mkpath(m_config.dataPath() + QStringLiteral("/dir.txt"));
    fw::FolderItem folder(m_config.dataPath() + QStringLiteral("/dir.txt"));
    QVERIFY(!folder.CreateTextFile());
    QVERIFY(!folder.OpenAsTextFile());
}

// A text that begins with U+FEFF must not lose it to the reader's byte-order mark rule.
void FilesTest::leadingFeffReadsBack()
{
    fw::FolderItem file(m_config.dataPath() + QStringLiteral("/feff.txt"));
    // No writeData call comes before the writer in this test, so it makes the folder itself.
    QDir().mkpath(m_config.dataPath());
    auto out = file.CreateTextFile();
    QVERIFY(out);
    out->WriteLine(QStringLiteral("\uFEFFfirst"));
    out->WriteLine(QStringLiteral("\uFEFF"));
    QVERIFY(out->Close());
    // The reader drops a leading EF BB BF, so the first line can come back whole only if the file
    // starts with one more mark, as in the row "feff_after_bom". The second line needs no such
    // help.
    QCOMPARE(readAll(m_config.readData(QStringLiteral("feff.txt"))),
        (QStringList { QStringLiteral("\uFEFFfirst"), QStringLiteral("\uFEFF") }));
    // Text without one is written as it is.
    out = file.CreateTextFile();
    out->WriteLine(QStringLiteral("plain"));
    QVERIFY(out->Close());
    // Comparing raw bytes shows that no mark is added here; readAll would have hidden one.
    QCOMPARE(m_config.readData(QStringLiteral("feff.txt")), QByteArray("plain\n"));
}

void FilesTest::preferencesFollowsXdgConfigHome()
{
    // The path must be equal, with nothing appended to the configured folder.
    QCOMPARE(fw::SpecialFolder::Preferences()->NativePath(), m_config.configPath());
}

// There is only a QCoreApplication here, so no test in this class may create a widget; the open
// dialog is answered by ScriptedDialogs.
QTEST_GUILESS_MAIN(FilesTest)
#include "tst_files.moc"

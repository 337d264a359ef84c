// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/FolderItem.h"
#include "framework/TextStreams.h"
#include "tests/support/TempConfig.h"

#include <QDir>
#include <QFile>
#include <QTest>

class FilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readLineAcceptsEveryLineEnd_data();
    void readLineAcceptsEveryLineEnd();
    void readerSurvivesBadBytes();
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
    QTest::newRow("lf") << QByteArray("a\nb\n") << QStringList { "a", "b" };
    QTest::newRow("cr") << QByteArray("a\rb\r") << QStringList { "a", "b" };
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
    split += "\r\nnext";
    QCOMPARE(readAll(split), (QStringList { QString(64 * 1024 - 1, QLatin1Char('x')), "next" }));

    QByteArray longLine(10 * 1024 * 1024, 'y');
    longLine += "\nend";
    const QStringList lines = readAll(longLine);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).size(), 10 * 1024 * 1024);

    const QStringList bad = readAll(QByteArray("\xFF\xFE\x00z\n", 5));
    QCOMPARE(bad.size(), 1);
    QVERIFY(bad.at(0).endsWith(QLatin1Char('z')));
}

void FilesTest::childRefusesNamesThatAreNoFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("dot") << ".";
    QTest::newRow("dotdot") << "..";
    QTest::newRow("slash") << "../etc/passwd";
    QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
}

void FilesTest::childRefusesNamesThatAreNoFileNames()
{
    QFETCH(QString, name);
    fw::FolderItem folder(m_config.configPath());
    QVERIFY(!folder.Child(name));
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
    QCOMPARE(m_config.readData(QStringLiteral("w.txt")), QByteArray("old\n"));
    QVERIFY(out->Close());
    QCOMPARE(m_config.readData(QStringLiteral("w.txt")), QByteArray("new\n"));
}

void FilesTest::writerFailsOnAFolder()
{
    QDir().mkpath(m_config.dataPath() + QStringLiteral("/dir.txt"));
    fw::FolderItem folder(m_config.dataPath() + QStringLiteral("/dir.txt"));
    QVERIFY(!folder.CreateTextFile());
    QVERIFY(!folder.OpenAsTextFile());
}

// A text that begins with U+FEFF must not lose it to the reader's byte-order mark rule.
void FilesTest::leadingFeffReadsBack()
{
    fw::FolderItem file(m_config.dataPath() + QStringLiteral("/feff.txt"));
    QDir().mkpath(m_config.dataPath());
    auto out = file.CreateTextFile();
    QVERIFY(out);
    out->WriteLine(QStringLiteral("\uFEFFfirst"));
    out->WriteLine(QStringLiteral("\uFEFF"));
    QVERIFY(out->Close());
    QCOMPARE(readAll(m_config.readData(QStringLiteral("feff.txt"))),
        (QStringList { QStringLiteral("\uFEFFfirst"), QStringLiteral("\uFEFF") }));
    // Text without one is written as it is.
    out = file.CreateTextFile();
    out->WriteLine(QStringLiteral("plain"));
    QVERIFY(out->Close());
    QCOMPARE(m_config.readData(QStringLiteral("feff.txt")), QByteArray("plain\n"));
}

void FilesTest::preferencesFollowsXdgConfigHome()
{
    QCOMPARE(fw::SpecialFolder::Preferences()->NativePath(), m_config.configPath());
}

QTEST_GUILESS_MAIN(FilesTest)
#include "tst_files.moc"

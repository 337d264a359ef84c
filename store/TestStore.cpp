// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/TestStore.h"

#include "framework/Dialogs.h"
#include "framework/Text.h"
#include "framework/TextStreams.h"
#include "store/DataFolder.h"

#include <algorithm>
#include <functional>

namespace TestStore {

namespace {

// Keeps the list of tests and each test's cards as text files in the data folder, and moves them
// between those files and list boxes. A name turns into a test's file name only after isTestName()
// has accepted it, and reading, writing and deleting all depend on that check. Reading ends at the
// first empty line. Writing goes row by row and succeeds only when closing the stream does. Once
// saveFileData() has written a file, deleteOtherCases() can clear away those whose names differ in
// letter case only.
const QString kNoIndex = QStringLiteral("There is no Test Index file!");

fw::FolderItemPtr indexFile()
{
    const fw::FolderItemPtr folder = store::dataFolder();
    return folder ? folder->Child(QStringLiteral("testindex.txt")) : nullptr;
}

} // namespace

bool isTestName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        // A "/" would lead to another folder, and a line end would split the name into two rows of
        // the index.
        if (c == u'/' || c == u'\0' || c == u'\r' || c == u'\n')
            return false;
    }
    // Compared as a whole file name: "TestIndex" gives "TestIndex.txt", which counts as the index
    // and is refused.
    const QString fileName = name + QStringLiteral(".txt");
    return !fw::TextEquals(fileName, QStringLiteral("testindex.txt"))
        && !fw::TextEquals(fileName, QStringLiteral("torvane.txt"));
}

fw::FolderItemPtr testFile(const QString& name)
{
    if (!isTestName(name))
        return nullptr;
    const fw::FolderItemPtr folder = store::dataFolder();
    return folder ? folder->Child(name + QStringLiteral(".txt")) : nullptr;
}

namespace {

// The names in the data folder of the test's file, letter case aside.
QStringList filesOfTest(const fw::FolderItemPtr& folder, const QString& name)
{
    const QString fileName = name + QStringLiteral(".txt");
    QStringList found;
    for (const QString& child : folder->childNames()) {
        if (fw::TextEquals(child, fileName))
            found << child;
    }
    return found;
}

} // namespace

bool deleteTestFile(const QString& name)
{
    const fw::FolderItemPtr folder = store::dataFolder();
    // Without a possible file there is nothing to delete, which counts as success.
    if (!isTestName(name) || !folder)
        return true;
    bool deleted = true;
    // Goes on after a failure, so one file that stays does not keep the others; the result is
    // false all the same.
    for (const QString& child : filesOfTest(folder, name)) {
        const fw::FolderItemPtr file = folder->Child(child);
        if (file && !file->Directory() && !file->Delete())
            deleted = false;
    }
    return deleted;
}

void deleteOtherCases(const QString& name)
{
    const fw::FolderItemPtr folder = store::dataFolder();
    if (!isTestName(name) || !folder)
        return;
    // Where letter case is ignored, the folder shows the one file under one name, which
    // is the file just written.
    const QStringList found = filesOfTest(folder, name);
    // A single match leaves nothing over. If the exact name is not among the matches, they may
    // hold the only copy of the cards, so they stay.
    if (found.size() < 2 || !found.contains(name + QStringLiteral(".txt")))
        return;
    for (const QString& child : found) {
        if (child == name + QStringLiteral(".txt"))
            continue;
        const fw::FolderItemPtr file = folder->Child(child);
        if (file && !file->Directory())
            file->Delete();
    }
}

QString builtInName()
{
    return QStringLiteral("Bridge Bids");
}

Card cardOfLine(QString line)
{
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return { std::move(line), QString() };
    const qsizetype second = line.indexOf(QLatin1Char('\t'), tab + 1);
    QString answer = line.mid(tab + 1, second < 0 ? -1 : second - tab - 1);
    // The question keeps the line's own storage, given back where much of it is unused.
    line.truncate(tab);
    if (line.capacity() - tab > 64 * 1024)
        line.squeeze();
    return { std::move(line), std::move(answer) };
}

namespace {

// Reads the file a line at a time up to the first empty line, each to onLine: the one
// reader of test files, for the readers of cards that follow.
CardsRead readLines(const fw::FolderItemPtr& file, const std::function<void(QString&&)>& onLine)
{
    CardsRead result;
    if (!file || !file->Exists())
        return result;
    std::unique_ptr<fw::TextInputStream> in = file->OpenAsTextFile();
    if (!in) {
        result.read = false;
        return result;
    }
    for (;;) {
        QString line = in->ReadLine();
        if (line.isEmpty())
            break;
        onLine(std::move(line));
    }
    in->Close();
    result.utf8 = !in->hadInvalidUtf8();
    return result;
}

} // namespace

CardsRead readCards(const fw::FolderItemPtr& file)
{
    // The lines are split once the stream has let go of its buffer, so that a file of one
    // long line is not held three times over.
    QStringList lines;
    CardsRead result = readLines(file, [&lines](QString&& line) { lines.append(std::move(line)); });
    result.cards.reserve(static_cast<size_t>(lines.size()));
    for (QString& line : lines)
        result.cards.push_back(cardOfLine(std::move(line)));
    return result;
}

CardsRead readCards(const fw::FolderItemPtr& file, const std::function<void(Card&&)>& onCard)
{
    return readLines(file, [&onCard](QString&& line) { onCard(cardOfLine(std::move(line))); });
}

Index readIndex()
{
    Index index;
    const fw::FolderItemPtr file = indexFile();
    if (!file) {
        fw::MsgBox(kNoIndex);
        return index;
    }
    std::unique_ptr<fw::TextInputStream> in = file->OpenAsTextFile();
    if (!in)
        return index;
    index.read = true;
    for (;;) {
        QString line = in->ReadLine();
        if (line.isEmpty())
            break;
        index.names.append(std::move(line));
    }
    in->Close();
    index.utf8 = !in->hadInvalidUtf8();
    return index;
}

CardsRead readFileData(const QString& name)
{
    return readCards(testFile(name));
}

CardsRead readFileData(const QString& name, const std::function<void(Card&&)>& onCard)
{
    return readCards(testFile(name), onCard);
}

namespace {

// Whether what the readers read of the file, when there is one, is UTF-8 text: writing
// back what they read of one that is not would put U+FFFD where its bad bytes were.
bool readsAsUtf8(const fw::FolderItemPtr& file)
{
    if (!file->Exists())
        return true;
    std::unique_ptr<fw::TextInputStream> in = file->OpenAsTextFile();
    if (!in)
        return true;
    while (!in->ReadLine().isEmpty()) { }
    in->Close();
    return !in->hadInvalidUtf8();
}

// Writes text a piece at a time, so that a card of millions of characters is never held
// once more whole in its encoded form.
void writeInPieces(fw::TextOutputStream& out, const QString& text)
{
    constexpr qsizetype kPiece = 64 * 1024;
    if (text.size() <= kPiece) {
        out.Write(text);
        return;
    }
    for (qsizetype at = 0; at < text.size();) {
        qsizetype size = std::min(kPiece, text.size() - at);
        // Never half of a character made of two UTF-16 units.
        if (at + size < text.size() && text.at(at + size - 1).isHighSurrogate())
            --size;
        out.Write(text.mid(at, size));
        at += size;
    }
}

} // namespace

Written saveIndex(const QStringList& names)
{
    const fw::FolderItemPtr file = indexFile();
    if (!file) {
        fw::MsgBox(kNoIndex);
        return Written::No;
    }
    // Without the built-in test on its first line, no list would offer it again.
    if (names.isEmpty() || names.first() != builtInName())
        return Written::No;
    if (!readsAsUtf8(file))
        return Written::KeptNotUtf8;
    // Replaced whole once written: a failed write keeps the old index.
    std::unique_ptr<fw::TextOutputStream> out = file->CreateTextFile();
    if (!out)
        return Written::No;
    for (const QString& name : names)
        out->WriteLine(name);
    return out->Close() ? Written::Yes : Written::No;
}

Written saveFileData(const QString& name, const Cards& cards)
{
    const fw::FolderItemPtr file = testFile(name);
    if (!file)
        return Written::No;
    if (!readsAsUtf8(file))
        return Written::KeptNotUtf8;
    std::unique_ptr<fw::TextOutputStream> out = file->CreateTextFile();
    if (!out)
        return Written::No;
    const QString tab(QChar(9));
    const QString lineEnd(QChar(10));
    for (const Card& card : cards) {
        writeInPieces(*out, card.question);
        out->Write(tab);
        writeInPieces(*out, card.answer);
        out->Write(lineEnd);
    }
    return out->Close() ? Written::Yes : Written::No;
}

namespace {

// A file is replaced by writing a temporary copy beside it that is renamed over it: the
// copy is named after the file, a dot and six random ASCII letters ("torvane.txt.tKeaEF").
// A kill between the two steps leaves the copy. The program's files are the index, the
// settings and the test files.
bool isLeftoverName(const QString& name)
{
    constexpr qsizetype kRandom = 6;
    const qsizetype dot = name.size() - kRandom - 1;
    if (dot <= 0 || name.at(dot) != u'.')
        return false;
    for (qsizetype i = dot + 1; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    const QString target = name.left(dot);
    if (target == QLatin1String("testindex.txt") || target == QLatin1String("torvane.txt"))
        return true;
    return target.endsWith(QLatin1String(".txt")) && isTestName(target.chopped(4));
}

} // namespace

QStringList removeLeftoverTemporaryFiles()
{
    QStringList removed;
    const fw::FolderItemPtr folder = store::dataFolder();
    if (!folder || !folder->Directory())
        return removed;
    for (const QString& child : folder->childNames()) {
        if (!isLeftoverName(child))
            continue;
        const fw::FolderItemPtr file = folder->Child(child);
        if (file && !file->Directory() && file->Delete())
            removed << child;
    }
    return removed;
}

} // namespace TestStore

// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/TestStore.h"

#include "framework/Dialogs.h"
#include "framework/Listbox.h"
#include "framework/Text.h"
#include "framework/TextStreams.h"
#include "store/DataFolder.h"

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

void getIndex(fw::Listbox* tests)
{
    const fw::FolderItemPtr file = indexFile();
    if (!file) {
        fw::MsgBox(kNoIndex);
        return;
    }
    std::unique_ptr<fw::TextInputStream> in = file->OpenAsTextFile();
    // A data folder without its index leaves the list as it is.
    if (!in)
        return;
    for (;;) {
        const QString line = in->ReadLine();
        if (line.isEmpty())
            break;
        // The list is not emptied first, so a second call adds the names again.
        tests->AddRow(line);
    }
    in->Close();
}

void getFileData(const QString& name, fw::Listbox* cards)
{
    // Emptied before the file is looked for, so that a missing file does not leave the cards of
    // the test shown before.
    cards->DeleteAllRows();
    const fw::FolderItemPtr file = testFile(name);
    if (!file || !file->Exists())
        return;
    std::unique_ptr<fw::TextInputStream> in = file->OpenAsTextFile();
    if (!in)
        return;
    const QString tab(QChar(9));
    for (;;) {
        const QString line = in->ReadLine();
        if (line.isEmpty())
            break;
        // "dos", TAB, "two", TAB, "extra" gives "dos" and "two"; the third field is dropped. A
        // line without a TAB gets an empty answer.
        cards->AddRow(fw::NthField(line, tab, 1));
        cards->setCell(cards->LastIndex(), 1, fw::NthField(line, tab, 2));
    }
    in->Close();
}

bool saveIndex(fw::Listbox* tests)
{
    const fw::FolderItemPtr file = indexFile();
    if (!file) {
        fw::MsgBox(kNoIndex);
        return false;
    }
    // Replaced whole once written: a failed write keeps the old index.
    std::unique_ptr<fw::TextOutputStream> out = file->CreateTextFile();
    if (!out)
        return false;
    for (int row = 0; row < tests->ListCount(); ++row)
        out->WriteLine(tests->Cell(row, 0));
    return out->Close();
}

bool saveFileData(const QString& name, fw::Listbox* cards)
{
    const fw::FolderItemPtr file = testFile(name);
    if (!file)
        return false;
    std::unique_ptr<fw::TextOutputStream> out = file->CreateTextFile();
    if (!out)
        return false;
    const QString tab(QChar(9));
    // A row with both cells empty still writes its TAB, so its line is not empty and does not end
    // a later reading early.
    for (int row = 0; row < cards->ListCount(); ++row)
        out->WriteLine(cards->Cell(row, 0) + tab + cards->Cell(row, 1));
    return out->Close();
}

} // namespace TestStore

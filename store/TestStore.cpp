// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/TestStore.h"

#include "framework/Dialogs.h"
#include "framework/Listbox.h"
#include "framework/Text.h"
#include "framework/TextStreams.h"
#include "store/DataFolder.h"

namespace TestStore {

namespace {

const QString kNoIndex = QStringLiteral("There is no Test Index file!");

fw::FolderItemPtr indexFile()
{
    const fw::FolderItemPtr folder = store::dataFolder();
    return folder ? folder->Child(QStringLiteral("testindex.txt")) : nullptr;
}

} // namespace

fw::FolderItemPtr testFile(const QString& name)
{
    const QString fileName = name + QStringLiteral(".txt");
    if (fw::TextEquals(fileName, QStringLiteral("testindex.txt"))
        || fw::TextEquals(fileName, QStringLiteral("torvane.txt")))
        return nullptr;
    // "." and ".." would only name "..txt" and "...txt", but they are no test names either;
    // Child refuses every name that holds "/" or a NUL.
    const fw::FolderItemPtr folder = store::dataFolder();
    if (!folder || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return nullptr;
    return folder->Child(fileName);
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
        tests->AddRow(line);
    }
    in->Close();
}

void getFileData(const QString& name, fw::Listbox* cards)
{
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
        cards->AddRow(fw::NthField(line, tab, 1));
        cards->setCell(cards->LastIndex(), 1, fw::NthField(line, tab, 2));
    }
    in->Close();
}

void saveIndex(fw::Listbox* tests)
{
    const fw::FolderItemPtr file = indexFile();
    if (!file) {
        fw::MsgBox(kNoIndex);
        return;
    }
    // Replaced whole once written: a failed write keeps the old index.
    std::unique_ptr<fw::TextOutputStream> out = file->CreateTextFile();
    if (!out)
        return;
    for (int row = 0; row < tests->ListCount(); ++row)
        out->WriteLine(tests->Cell(row, 0));
    out->Close();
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
    for (int row = 0; row < cards->ListCount(); ++row)
        out->WriteLine(cards->Cell(row, 0) + tab + cards->Cell(row, 1));
    return out->Close();
}

} // namespace TestStore

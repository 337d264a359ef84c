// SPDX-License-Identifier: GPL-3.0-or-later
// A test file: read into a card list, written and read again, it gives the same cards.
#include "framework/Listbox.h"
#include "framework/Window.h"
#include "fuzz/FuzzSupport.h"
#include "store/TestStore.h"

#include <QStringList>

namespace {

// Checks that cards read from arbitrary file bytes survive being saved and read again. One
// two-column list box is made at start-up and shared by all inputs. Each run fills it from the
// file, saves it under the same name, fills it again and compares the two snapshots.
const QString kName = QStringLiteral("Fuzzed");
fw::Listbox* g_cards = nullptr;

QStringList cards()
{
    QStringList sides;
    for (int row = 0; row < g_cards->ListCount(); ++row)
        sides << g_cards->Cell(row, 0) << g_cards->Cell(row, 1);
    // Row r gives entries 2r and 2r + 1, so a list of three cards yields six strings.
    return sides;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::start(argc, argv);
    g_cards = new fw::Listbox(new fw::Window(), QStringLiteral("Tests2"));
    g_cards->setColumnCount(2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::writeData(
        kName + QStringLiteral(".txt"), QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    TestStore::getFileData(kName, g_cards);
    const QStringList first = cards();
    for (const QString& side : first) {
        if (side.contains(QLatin1Char('\t')) || side.contains(QLatin1Char('\n')) || side.contains(QLatin1Char('\r')))
            fuzz::mismatch("a card's side", side, QString());
    }
    if (!TestStore::saveFileData(kName, g_cards))
        fuzz::mismatch("the save", QStringLiteral("saved"), QStringLiteral("not saved"));
    // No rows are deleted before this read, so getFileData has to replace the old cards; adding to
    // them would make the second snapshot longer.
    TestStore::getFileData(kName, g_cards);
    const QStringList second = cards();
    if (first != second)
        fuzz::mismatch("the cards", first.join(QLatin1Char('|')), second.join(QLatin1Char('|')));
    return 0;
}

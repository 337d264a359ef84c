// SPDX-License-Identifier: GPL-3.0-or-later
// A test file: read, written and read again, it gives the same cards; a file that is not
// UTF-8 text is not written over and keeps its bytes.
#include "fuzz/FuzzSupport.h"
#include "store/TestStore.h"

#include <QStringList>

namespace {

const QString kName = QStringLiteral("Fuzzed");

// Flattens the cards to question, answer, question, answer, so two cards give four strings.
// Comparing two such lists therefore checks the text, the order and the number of cards at once.
QStringList sides(const TestStore::Cards& cards)
{
    QStringList all;
    for (const TestStore::Card& card : cards)
        all << card.question << card.answer;
    return all;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The length is passed explicitly, so zero bytes inside the input are kept.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString file = kName + QStringLiteral(".txt");
    fuzz::writeData(file, bytes);
    const TestStore::CardsRead read = TestStore::readFileData(kName);
    const QStringList first = sides(read.cards);
    for (const QString& side : first) {
        // Checked before the save, so a bad side is reported against the read that produced it.
        if (side.contains(QLatin1Char('\t')) || side.contains(QLatin1Char('\n')) || side.contains(QLatin1Char('\r')))
            fuzz::mismatch("a card's side", side, QString());
    }
    // Called even when the read was not UTF-8, because the refusal itself is under test.
    const TestStore::Written written = TestStore::saveFileData(kName, read.cards);
    if (!read.utf8) {
        // The result and the bytes on disk must both agree: a refusal that still changed the file
        // is a mismatch.
        if (written != TestStore::Written::KeptNotUtf8 || fuzz::readData(file) != bytes)
            fuzz::mismatch("a file that is not UTF-8", QStringLiteral("kept"), QStringLiteral("written over"));
        return 0;
    }
    if (written != TestStore::Written::Yes)
        fuzz::mismatch("the save", QStringLiteral("saved"), QStringLiteral("not saved"));
    const QStringList second = sides(TestStore::readFileData(kName).cards);
    if (first != second)
        fuzz::mismatch("the cards", first.join(QLatin1Char('|')), second.join(QLatin1Char('|')));
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The test index: read, written and read again, it gives the same names; an index that is
// not written back (not UTF-8, or not beginning with the built-in test) keeps its bytes.
#include "fuzz/FuzzSupport.h"
#include "store/TestStore.h"

#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString file = QStringLiteral("testindex.txt");
    fuzz::writeData(file, bytes);
    const TestStore::Index first = TestStore::readIndex();
    // The file was written just above, so the read must succeed whatever bytes it holds.
    if (!first.read)
        fuzz::mismatch("the read", QStringLiteral("read"), QStringLiteral("not read"));
    for (const QString& name : first.names) {
        if (name.isEmpty() || name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
            fuzz::mismatch("a name's line", name, QString());
    }
    const TestStore::Written written = TestStore::saveIndex(first.names);
    if (written != TestStore::Written::Yes) {
        // Whatever the reason for not writing, the file must be unchanged, so this comes before
        // the reason is judged.
        if (fuzz::readData(file) != bytes)
            fuzz::mismatch("an index not written", QString::fromLatin1(bytes.toHex()),
                QString::fromLatin1(fuzz::readData(file).toHex()));
        // value(0) gives a default string for an empty list, where indexing would be out of range.
        // The same check thus covers an index with no names.
        const bool refusable = !first.utf8 || first.names.value(0) != TestStore::builtInName();
        if (!refusable)
            fuzz::mismatch("the save", QStringLiteral("saved"), QStringLiteral("not saved"));
        return 0;
    }
    // Reached only after a save that reported Yes, which text that is not UTF-8 must never get.
    if (!first.utf8)
        fuzz::mismatch("text that is not UTF-8", QStringLiteral("kept"), QStringLiteral("written back"));
    const TestStore::Index second = TestStore::readIndex();
    // Compares the parsed names, not the bytes, so the save may lay the file out differently, but
    // order and duplicates must survive.
    if (first.names != second.names)
        fuzz::mismatch("the index", first.names.join(QLatin1Char('|')), second.names.join(QLatin1Char('|')));
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The test index: read into a test list, written and read again, it gives the same names.
#include "framework/Listbox.h"
#include "framework/Window.h"
#include "fuzz/FuzzSupport.h"
#include "store/TestStore.h"

#include <QStringList>

namespace {

// Checks that test names read from arbitrary index bytes survive being saved and read again. The
// list box is made once at start-up and shared by all inputs, so a run empties it before each of
// its two reads. Names that are empty or hold a line break are reported before the round trip is
// tried.
fw::Listbox* g_tests = nullptr;

QStringList rows()
{
    QStringList names;
    for (int row = 0; row < g_tests->ListCount(); ++row)
        names << g_tests->Cell(row, 0);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::start(argc, argv);
    g_tests = new fw::Listbox(new fw::Window(), QStringLiteral("Tests"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::writeData(
        QStringLiteral("testindex.txt"), QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    g_tests->DeleteAllRows();
    TestStore::getIndex(g_tests);
    const QStringList first = rows();
    for (const QString& name : first) {
        if (name.isEmpty() || name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
            fuzz::mismatch("a name's line", name, QString());
    }
    TestStore::saveIndex(g_tests);
    // Emptied so that the second snapshot can't be satisfied by rows left from the first read.
    g_tests->DeleteAllRows();
    TestStore::getIndex(g_tests);
    const QStringList second = rows();
    if (first != second)
        fuzz::mismatch("the index", first.join(QLatin1Char('|')), second.join(QLatin1Char('|')));
    return 0;
}

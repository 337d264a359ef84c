// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences file: parsed and loaded, saved and loaded again, it gives the same record.
#include "core/prefModule.h"
#include "framework/Text.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Holds a snapshot of the preference globals so that two loads can be compared. Each run writes
// the input as the preferences file, loads it and takes a record, then saves, loads again and
// takes a second one. The records are compared through their text form, which also goes into the
// mismatch report.
struct Record
{
    int32_t top, left;
    QString mode;
    int32_t rate, interval;
    bool laser, shuffle;

    static Record current()
    {
        using namespace prefModule;
        // The values are matched to the fields by position, so this list must keep the order of
        // the declarations; two integers swapped here would still compile.
        return { Window1Top, Window1Left, MyMode, SpeakingRate, ThisInterval, MyLaser, MyShuffle };
    }
    QString text() const
    {
        return QStringLiteral("%1,%2 [%3] %4 %5 %6 %7")
            .arg(top)
            .arg(left)
            .arg(mode)
            .arg(rate)
            .arg(interval)
            .arg(laser)
            .arg(shuffle);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::writeData(
        QStringLiteral("torvane.txt"), QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    prefModule::Initialise();
    prefModule::loadPrefs();
    const Record first = Record::current();
    // Every directive that was parsed is a "#" line with a blank, its key lower-cased.
    for (size_t i = 1; i < prefModule::gDirectives.size(); ++i) {
        const directiveClass& d = *prefModule::gDirectives[i];
        if (d.name != d.name.toLower())
            fuzz::mismatch("a key's case", d.name, d.name.toLower());
    }
    prefModule::savePrefs();
    // Repeats the calls made before the first load, so both records come from the same sequence.
    prefModule::Initialise();
    prefModule::loadPrefs();
    const Record second = Record::current();
    if (first.text() != second.text())
        fuzz::mismatch("the preferences", first.text(), second.text());
    return 0;
}

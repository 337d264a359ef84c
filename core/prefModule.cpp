// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/prefModule.h"

#include "framework/Text.h"
#include "framework/TextStreams.h"
#include "store/DataFolder.h"

namespace prefModule {

// Keeps the preferences in namespace variables and carries them to and from a text file of "#key
// value" lines. Loading first parses the file into gDirectives, then walks that list and copies
// the known keys into the variables; saving writes the variables directly and does not use the
// list. Initialise must leave one empty slot in the list, because loading starts at index 1.
int32_t Window1Top = 0;
int32_t Window1Left = 0;
QString MyMode;
int32_t SpeakingRate = 0;
int32_t ThisInterval = 0;
bool MyLaser = false;
bool MyShuffle = false;
std::vector<std::unique_ptr<directiveClass>> gDirectives(1);

namespace {

int32_t integerOf(const QString& text)
{
    return fw::whole(fw::Val(text));
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// Reads only the leading block of "#" and "'" lines. Parsed entries are appended, so earlier ones
// stay in the list.
bool extractDirectives(const fw::FolderItemPtr& file)
{
    if (!file)
        return false;
    std::unique_ptr<fw::TextInputStream> stream = file->OpenAsTextFile();
    if (!stream)
        return false;
    while (!stream->Eof()) {
        const QString line = stream->ReadLine();
        // An empty line gives a null character, which matches neither mark and so ends the block.
        const QChar first = line.isEmpty() ? QChar() : line.at(0);
        if (first != QLatin1Char('#') && first != QLatin1Char('\''))
            break;
        if (first == QLatin1Char('\''))
            continue;
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        if (blank < 0)
            continue;
        auto directive = std::make_unique<directiveClass>();
        // For "#MyMode SeeHear" the blank is at 7, so the name is the 6 characters from 1,
        // "mymode", and the text is "SeeHear".
        directive->name = line.mid(1, blank - 1).toLower();
        directive->text = line.mid(blank + 1);
        gDirectives.push_back(std::move(directive));
    }
    stream->Close();
    return true;
}

void loadPrefs()
{
    fw::FolderItemPtr folder = store::dataFolder();
    const fw::FolderItemPtr file = folder ? folder->Child(QStringLiteral("torvane.txt")) : nullptr;
    // These defaults apply only when the file cannot be opened. If it opens but lacks a key, that
    // variable keeps its present value.
    if (!extractDirectives(file)) {
        Window1Top = 150;
        Window1Left = 150;
        MyMode = QStringLiteral("SeeHear");
        SpeakingRate = 162;
        ThisInterval = 60000;
        MyLaser = true;
        MyShuffle = true;
        return;
    }
    for (size_t i = 1; i < gDirectives.size(); ++i) {
        const directiveClass& d = *gDirectives[i];
        // Names were stored in lower case, so this match relies on TextEquals ignoring case. When
        // a key occurs twice, the later line wins.
        if (fw::TextEquals(d.name, QStringLiteral("Window1Position"))) {
            // Fields count from 1 and top comes first: "150,200" gives top 150 and left 200.
            // savePrefs must keep that order.
            Window1Top = integerOf(fw::NthField(d.text, QStringLiteral(","), 1));
            Window1Left = integerOf(fw::NthField(d.text, QStringLiteral(","), 2));
        } else if (fw::TextEquals(d.name, QStringLiteral("MyMode"))) {
            MyMode = d.text;
        } else if (fw::TextEquals(d.name, QStringLiteral("SpeakingRate"))) {
            SpeakingRate = integerOf(d.text);
        } else if (fw::TextEquals(d.name, QStringLiteral("ThisInterval"))) {
            ThisInterval = integerOf(d.text);
        } else if (fw::TextEquals(d.name, QStringLiteral("MyLaser"))) {
            MyLaser = fw::TextEquals(d.text, QStringLiteral("True"));
        } else if (fw::TextEquals(d.name, QStringLiteral("MyShuffle"))) {
            MyShuffle = fw::TextEquals(d.text, QStringLiteral("True"));
        }
    }
}

void savePrefs()
{
    fw::FolderItemPtr folder = store::dataFolder();
    const fw::FolderItemPtr file = folder ? folder->Child(QStringLiteral("torvane.txt")) : nullptr;
    if (!file)
        return;
    // The new file replaces the old one only once it is completely written, so a failed
    // save keeps the preferences there were; the old file is not deleted first.
    std::unique_ptr<fw::TextOutputStream> out = file->CreateTextFile();
    if (!out)
        return;
    out->WriteLine(QStringLiteral("#Window1Position ") + fw::Str(Window1Top) + QLatin1Char(',') + fw::Str(Window1Left));
    out->WriteLine(QStringLiteral("#MyMode ") + MyMode);
    out->WriteLine(QStringLiteral("#SpeakingRate ") + fw::Str(SpeakingRate));
    out->WriteLine(QStringLiteral("#ThisInterval ") + fw::Str(ThisInterval));
    out->WriteLine(QStringLiteral("#MyLaser ") + boolText(MyLaser));
    out->WriteLine(QStringLiteral("#MyShuffle ") + boolText(MyShuffle));
    out->Close();
}

void Initialise()
{
    Window1Top = 0;
    Window1Left = 0;
    MyMode.clear();
    SpeakingRate = 0;
    ThisInterval = 0;
    MyLaser = false;
    MyShuffle = false;
    gDirectives.clear();
    // Recreates the null entry at index 0, so the first parsed line lands at 1.
    gDirectives.resize(1);
}

void Finalise()
{
    // Leaves no slot at index 0, so Initialise must run before another load, or the first
    // directive would be skipped.
    gDirectives.clear();
    MyMode.clear();
}

} // namespace prefModule

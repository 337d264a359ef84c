// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/FolderItem.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The test index "testindex.txt" and one file per test, read into and written from plain
// values: the names of the index, the cards of a test. The windows fill their own lists.
namespace TestStore {

//! One card: on disk a line of the question, a TAB and the answer.
struct Card
{
    QString question;
    QString answer;
    bool operator==(const Card&) const = default;
};
using Cards = std::vector<Card>;

//! What the index holds, up to its first empty line.
struct Index
{
    QStringList names;
    //! False when the index could not be read (no place for it, no file, or a file that
    //! cannot be opened): then names is empty for that reason and not because the index is.
    bool read = false;
    //! False when a line was not UTF-8 text (its bad bytes read as U+FFFD).
    bool utf8 = true;
};

//! Cards read from a text file, up to its first empty line.
struct CardsRead
{
    //! Empty where each card went to the caller as it was read.
    Cards cards;
    //! False when the file exists but cannot be opened.
    bool read = true;
    //! False when a line was not UTF-8 text (its bad bytes read as U+FFFD).
    bool utf8 = true;
};

//! The outcome of a write.
enum class Written {
    Yes,
    //! Nothing was written: no place for the file, a name that is no test's, a failed write,
    //! or an index that would not begin with "Bridge Bids".
    No,
    //! Nothing was written, since the file on disk holds text that is not UTF-8, which the
    //! write would have replaced by U+FFFD.
    KeptNotUtf8,
};

//! The built-in test's name, the first line of every index.
QString builtInName();

//! Splits a test file's line: the question before the first TAB (the whole line without
//! one), the answer up to the second TAB; text after a second TAB is dropped.
Card cardOfLine(QString line);
//! Reads a file of question-TAB-answer lines, a test's or one to import: one card a line up
//! to the first empty line or the end. A file that does not exist gives no cards.
CardsRead readCards(const fw::FolderItemPtr& file);
//! The same, each card handed to onCard as it is read, none kept: for filling a list.
CardsRead readCards(const fw::FolderItemPtr& file, const std::function<void(Card&&)>& onCard);

//! Reads the index; shows "There is no Test Index file!" when there is no place for it.
Index readIndex();
//! The cards of the test named name; none when it has no file.
CardsRead readFileData(const QString& name);
//! The same, each card handed to onCard as it is read.
CardsRead readFileData(const QString& name, const std::function<void(Card&&)>& onCard);
//! Writes names as the index, replacing it whole once written.
Written saveIndex(const QStringList& names);
//! Writes cards as the file of the test named name, replacing it whole once written.
Written saveFileData(const QString& name, const Cards& cards);

//! Whether name can be a test's name: not empty, no "/", NUL or line end, not "." or
//! "..", and its file would be neither the index nor the preferences, letter case aside.
bool isTestName(const QString& name);
//! The file of a test; nullptr for a name that is no test name, or without a data folder.
fw::FolderItemPtr testFile(const QString& name);

// Names that differ only in letter case are one test, so these find its file letter case
// aside: no file of another case is left behind where the file system tells case apart.
//! Deletes the test's file; false when one could not be deleted.
bool deleteTestFile(const QString& name);
//! Once name's file is written: deletes the test's files of another letter case.
void deleteOtherCases(const QString& name);

//! Removes from the data folder the temporary copies that an interrupted write of the
//! index, the settings or a test file left behind, and nothing else; the names removed.
QStringList removeLeftoverTemporaryFiles();

} // namespace TestStore

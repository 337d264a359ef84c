// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/FolderItem.h"

#include <QString>

namespace fw {
class Listbox;
}

// The test index "testindex.txt" and one file per test, read into and written from a
// window's lists: a test list (one column of names) and a card list (question, answer).
namespace TestStore {

//! Appends one row per name of the index, up to its first empty line.
void getIndex(fw::Listbox* tests);
//! Empties cards, then fills it from the file of the test named name.
void getFileData(const QString& name, fw::Listbox* cards);
//! Writes every row of tests as the index; false when the old index was kept.
bool saveIndex(fw::Listbox* tests);
//! Writes cards as the file of the test named name; false when nothing was written.
bool saveFileData(const QString& name, fw::Listbox* cards);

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

} // namespace TestStore

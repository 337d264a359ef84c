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
//! Writes every row of tests as the index.
void saveIndex(fw::Listbox* tests);
//! Writes cards as the file of the test named name; false when nothing was written.
bool saveFileData(const QString& name, fw::Listbox* cards);

//! The file of a test; nullptr for a name that must never become a path: one holding
//! "/" or a NUL, "." or "..", or one whose file would be the index or the preferences.
fw::FolderItemPtr testFile(const QString& name);

} // namespace TestStore

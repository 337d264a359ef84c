// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace fw {
class Listbox;
class Window;
} // namespace fw

// Drives the controls of a window as the user does: a click of the mouse, a drag, a menu.
namespace support {

//! Clicks the middle of the row's first cell.
void clickRow(fw::Listbox* list, int row);
//! Drags row from and drops it on the upper half of row before (ListCount: below the last).
bool dragRow(fw::Listbox* list, int from, int before);
//! Every row as "column 0|column 1".
QStringList rowsOf(const fw::Listbox* list);
//! Chooses the item of that name in the window's menu bar; false when it has none.
bool chooseMenuItem(fw::Window* window, const QString& name);

} // namespace support

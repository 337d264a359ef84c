// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace fw {
class Window;
}

namespace support {

//! The action of the menu item named name in the window's own menu bar, as the user picks it.
QAction* menuAction(const fw::Window* window, const char* name);
//! How many top-level widgets carry that title: all of them, or only those on screen.
int windowsTitled(const QString& title, bool visibleOnly);
//! Runs act on the modal dialog once it is up, from inside its event loop.
void whenModal(const std::function<void(QWidget*)>& act);

} // namespace support

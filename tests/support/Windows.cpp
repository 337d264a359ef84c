// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/Windows.h"

#include "framework/Window.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace support {

// Finds menu actions and counts windows by querying Qt's live widgets.
QAction* menuAction(const fw::Window* window, const char* name)
{
    // The search covers all descendants by object name, not visible text, and gives null when
    // nothing matches.
    return window->widget()->findChild<QAction*>(QString::fromLatin1(name));
}

int windowsTitled(const QString& title, bool visibleOnly)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->windowTitle() == title && (!visibleOnly || w->isVisible()) ? 1 : 0;
    return n;
}

} // namespace support

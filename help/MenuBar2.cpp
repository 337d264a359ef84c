// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/MenuBar2.h"

#include <memory>

namespace {
// Owns the single help menu bar and builds it on demand. MenuBar2() creates the object and then
// calls Constructor(), which adds the File menu and then the Edit menu. Items are attached by the
// name of their menu, so each menu is added before its items. Help looks items up by the same
// names.
std::unique_ptr<class MenuBar2> g_menuBar2;
}

class MenuBar2* MenuBar2()
{
    if (!g_menuBar2) {
        g_menuBar2.reset(new class MenuBar2());
        // A separate call after construction, so that overrides of the virtual builders take
        // effect; a C++ constructor would not reach them.
        g_menuBar2->Constructor();
    }
    return g_menuBar2.get();
}

void releaseMenuBar2()
{
    // Pointers from earlier calls dangle after this, and a later MenuBar2() call builds a new bar.
    g_menuBar2.reset();
}

MenuBar2::MenuBar2() = default;

void MenuBar2::Constructor()
{
    Untitled0();
    Untitled1();
}

void MenuBar2::Untitled0()
{
    const QString file = QStringLiteral("FileMenu");
    addMenu(new fw::MenuItem, file, QStringLiteral("&File"));
    addItem(
        file, new fw::MenuItem, QStringLiteral("FilePrintHelp"), QStringLiteral("Print Help"), QStringLiteral("Cmd+P"));
    addItem(file, new fw::QuitMenuItem, QStringLiteral("FileQuit"), QStringLiteral("&Quit"), QStringLiteral("Cmd+Q"));
}

void MenuBar2::Untitled1()
{
    const QString edit = QStringLiteral("EditMenu");
    addMenu(new fw::MenuItem, edit, QStringLiteral("&Edit"));
    addItem(edit, new fw::MenuItem, QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QStringLiteral("Cmd+Z"));
    // Separators have names too, since Help has an accessor for each.
    addItem(edit, new fw::MenuItem, QStringLiteral("EditSeparator1"), QStringLiteral("-"), QString());
    addItem(edit, new fw::MenuItem, QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QStringLiteral("Cmd+X"));
    addItem(edit, new fw::MenuItem, QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Cmd+C"));
    addItem(edit, new fw::MenuItem, QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Cmd+V"));
    addItem(edit, new fw::MenuItem, QStringLiteral("EditClear"), QStringLiteral("&Delete"), QString());
    addItem(edit, new fw::MenuItem, QStringLiteral("EditSeparator2"), QStringLiteral("-"), QString());
    addItem(edit, new fw::MenuItem, QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"),
        QStringLiteral("Cmd+A"));
}

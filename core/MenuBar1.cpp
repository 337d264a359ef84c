// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MenuBar1.h"

#include <memory>

namespace {
// Builds the main menu bar on the first call of MenuBar1() and hands out that instance until
// releaseMenuBar1 drops it. Constructor runs the five builders in turn, and each adds one
// top-level menu and then files its items under that menu's name. The item names are keys:
// Startup.cpp and Window1 attach handlers and look items up by them, so a renamed item must be
// renamed there too.
std::unique_ptr<class MenuBar1> g_menuBar1;
}

class MenuBar1* MenuBar1()
{
    if (!g_menuBar1) {
        g_menuBar1.reset(new class MenuBar1());
        // The pointer is stored before Constructor runs, so a call to MenuBar1() from within it
        // gets this instance instead of building a second one.
        g_menuBar1->Constructor();
    }
    return g_menuBar1.get();
}

void releaseMenuBar1()
{
    g_menuBar1.reset();
}

MenuBar1::MenuBar1() = default;

void MenuBar1::Constructor()
{
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
}

void MenuBar1::Untitled0()
{
    addMenu(new fw::MenuItem, QStringLiteral("FileMenu"), QStringLiteral("&File"));
    addItem(QStringLiteral("FileMenu"), new fw::MenuItem, QStringLiteral("FilePrint"), QStringLiteral("Print Help"),
        QStringLiteral("Cmd+P"));
}

void MenuBar1::Untitled1()
{
    const QString edit = QStringLiteral("EditMenu");
    addMenu(new fw::MenuItem, edit, QStringLiteral("&Edit"));
    addItem(edit, new fw::MenuItem, QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QStringLiteral("Cmd+Z"));
    // Both dash entries carry a name of their own, since Window1 looks each of them up separately.
    addItem(edit, new fw::MenuItem, QStringLiteral("UntitledMenu1"), QStringLiteral("-"), QString());
    addItem(edit, new fw::MenuItem, QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QStringLiteral("Cmd+X"));
    addItem(edit, new fw::MenuItem, QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Cmd+C"));
    addItem(edit, new fw::MenuItem, QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Cmd+V"));
    addItem(edit, new fw::MenuItem, QStringLiteral("EditClear"), QStringLiteral("&Delete"), QString());
    addItem(edit, new fw::MenuItem, QStringLiteral("UntitledMenu0"), QStringLiteral("-"), QString());
    addItem(edit, new fw::MenuItem, QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"),
        QStringLiteral("Cmd+A"));
}

void MenuBar1::Untitled2()
{
    addMenu(new fw::MenuItem, QStringLiteral("MaintenanceMenu"), QStringLiteral("Maintenance"));
    addItem(QStringLiteral("MaintenanceMenu"), new fw::MenuItem, QStringLiteral("MaintenanceShowMaintenance"),
        QStringLiteral("Show Maintenance"), QString());
}

void MenuBar1::Untitled3()
{
    const QString update = QStringLiteral("CheckforUpdateMenu");
    // This menu and its About item are fw::AppleMenuItem objects because Window1's accessors cast
    // to that type and would return null for a plain fw::MenuItem.
    addMenu(new fw::AppleMenuItem, update, QStringLiteral("Check for Update"));
    addItem(update, new fw::MenuItem, QStringLiteral("CheckforUpdateCheckNow"), QStringLiteral("Check Now"), QString());
    addItem(
        update, new fw::AppleMenuItem, QStringLiteral("CheckforUpdateAbout"), QStringLiteral("About\u2026"), QString());
}

void MenuBar1::Untitled4()
{
    addMenu(new fw::MenuItem, QStringLiteral("HelpMenu"), QStringLiteral("Help "));
    addItem(QStringLiteral("HelpMenu"), new fw::MenuItem, QStringLiteral("HelpShow"), QStringLiteral("Show Help"),
        QString());
}

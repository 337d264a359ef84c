// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Window.h"

namespace fw {
class MenuItem;
class QuitMenuItem;
class TextArea;
} // namespace fw

//! The help window: the instructions in a read-only styled text area, with its own
//! menu bar (MenuBar2) whose "Print Help" prints them.
class Help : public fw::Window
{
    Q_OBJECT
public:
    Help();
    ~Help() override;

    fw::TextArea* TextArea1() const;
    void TextArea1_Open(fw::Control* c);

    fw::MenuItem* EditMenu() const;
    fw::MenuItem* EditSelectAll() const;
    fw::MenuItem* EditSeparator2() const;
    fw::MenuItem* EditClear() const;
    fw::MenuItem* EditPaste() const;
    fw::MenuItem* EditCopy() const;
    fw::MenuItem* EditCut() const;
    fw::MenuItem* EditSeparator1() const;
    fw::MenuItem* EditUndo() const;
    fw::MenuItem* FileMenu() const;
    fw::QuitMenuItem* FileQuit() const;
    fw::MenuItem* FilePrintHelp() const;

    bool _FilePrintHelp_Action();

protected:
    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();
    void AddMenuHandlers() override;

private:
    fw::MenuItem* menuItem(const QString& name) const;
};

//! The open help window, made (and shown) when there is none.
class Help* Help();

//! The help text: fifteen blocks, CR line breaks, no break after the last line.
const QString& HelpText();

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPrinter;

namespace fw {

class MessageDialog;

//! Every modal dialog goes through here, so a test can answer it.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    //! Returns the button chosen: 1 OK, 2 Cancel (the platform's MsgBox codes).
    virtual int msgBox(const QString& text, int flags, const QString& title) = 0;

    enum MessageDialogChoice { ActionButton, CancelButton, AlternateActionButton };
    //! Shows a message dialog; the button pressed.
    virtual MessageDialogChoice messageDialog(const MessageDialog& dialog) = 0;
    //! The printer dialog on printer: true when the user chose to print, false on Cancel.
    virtual bool printerDialog(QPrinter& printer) = 0;

    //! Lets the user pick an existing file, starting in initialDirectory; its path, or
    //! empty when cancelled.
    virtual QString openDialog(const QString& title, const QString& initialDirectory) = 0;
};

Dialogs* dialogs();
//! Installs a responder (nullptr restores the real dialogs); the caller keeps ownership.
void setDialogs(Dialogs* d);

//! Flags: 1 OK and Cancel, 48 caution icon, 256 the second button is the default.
int MsgBox(const QString& text, int flags = 0, const QString& title = QString());

} // namespace fw

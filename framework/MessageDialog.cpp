// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/MessageDialog.h"

#include "framework/Dialogs.h"

namespace fw {

// Gives a dialog its default captions and maps the answer from dialogs() to one of its own
// buttons.
MessageDialog::MessageDialog()
{
    ActionButton.Caption = QStringLiteral("OK");
    ActionButton.Visible = true;
    CancelButton.Caption = QStringLiteral("Cancel");
    AlternateActionButton.Caption = QStringLiteral("Don't Save");
}

// The result points into this object, so it is valid only while the dialog lives.
const MessageDialogButton* MessageDialog::ShowModal()
{
    switch (dialogs()->messageDialog(*this)) {
    case Dialogs::CancelButton:
        return &CancelButton;
    case Dialogs::AlternateActionButton:
        return &AlternateActionButton;
    default:
        return &ActionButton;
    }
}

} // namespace fw

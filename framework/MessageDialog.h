// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace fw {

//! One of a message dialog's three buttons.
struct MessageDialogButton
{
    QString Caption;
    bool Visible = false;
};

//! A modal question with a message, an explanation and up to three buttons: the action
//! button (the default, taken by Return), the cancel button (taken by Escape) and the
//! alternate action button. Every text is shown as plain text.
class MessageDialog
{
public:
    enum IconKind { GraphicNone = -1, GraphicNote = 0, GraphicCaution = 1, GraphicStop = 2, GraphicQuestion = 3 };

    MessageDialog();

    QString Title;
    QString Message;
    QString Explanation;
    int Icon = GraphicNote;
    MessageDialogButton ActionButton;
    MessageDialogButton CancelButton;
    MessageDialogButton AlternateActionButton;

    //! Shows the dialog through the dialog seam; the button pressed (one of the three).
    const MessageDialogButton* ShowModal();
};

} // namespace fw

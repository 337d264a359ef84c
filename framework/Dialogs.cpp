// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Dialogs.h"

#include "framework/MessageDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace fw {

namespace {

class QtDialogs final : public Dialogs
{
public:
    int msgBox(const QString& text, int flags, const QString& title) override
    {
        QMessageBox box;
        // Plain text only: messages can carry test names and downloaded text.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
        const int buttons = flags & 7;
        if (buttons == 1) {
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton((flags & 256) ? QMessageBox::Cancel : QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Cancel);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        switch (flags & (16 | 32 | 48 | 64)) {
        case 16:
            box.setIcon(QMessageBox::Critical);
            break;
        case 32:
            box.setIcon(QMessageBox::Question);
            break;
        case 48:
            box.setIcon(QMessageBox::Warning);
            break;
        case 64:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        // Only the OK button answers OK: a box ended otherwise (closed, or its event loop
        // ended by a quit request) answers Cancel where it has one.
        const int result = box.exec();
        return buttons == 1 && result != QMessageBox::Ok ? 2 : 1;
    }

    MessageDialogChoice messageDialog(const MessageDialog& dialog) override
    {
        QMessageBox box;
        box.setWindowTitle(dialog.Title.isEmpty() ? QApplication::applicationDisplayName() : dialog.Title);
        box.setTextFormat(Qt::PlainText);
        box.setText(dialog.Message);
        box.setInformativeText(dialog.Explanation);
        // QMessageBox guesses the informative text's format whatever setTextFormat says, and
        // an explanation can be downloaded text: it must never be read as markup.
        if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            informative->setTextFormat(Qt::PlainText);
        switch (dialog.Icon) {
        case MessageDialog::GraphicNote:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageDialog::GraphicCaution:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageDialog::GraphicStop:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageDialog::GraphicQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        default:
            break;
        }
        QPushButton* action = box.addButton(dialog.ActionButton.Caption, QMessageBox::AcceptRole);
        QPushButton* cancel = nullptr;
        if (dialog.CancelButton.Visible)
            cancel = box.addButton(dialog.CancelButton.Caption, QMessageBox::RejectRole);
        QPushButton* alternate = nullptr;
        if (dialog.AlternateActionButton.Visible)
            alternate = box.addButton(dialog.AlternateActionButton.Caption, QMessageBox::DestructiveRole);
        box.setDefaultButton(action);
        // With an action and an alternate button but no cancel, Qt finds no escape button by
        // itself, and Escape and the close box would do nothing.
        box.setEscapeButton(cancel ? cancel : action);
        // For buttons added by caption the return value of exec() is opaque, so the choice is read
        // by comparing clickedButton() with the pointers kept above.
        box.exec();
        // The close box counts as the cancel button, or as the action button when there is none.
        const QAbstractButton* pressed = box.clickedButton();
        if (alternate && pressed == alternate)
            return AlternateActionButton;
        // Without a cancel button, whatever is not the alternate is the action, so callers never
        // get CancelButton for a button they did not show.
        if (pressed == action || !cancel)
            return ActionButton;
        return CancelButton;
    }

    bool printerDialog(QPrinter& printer) override
    {
        QPrintDialog dialog(&printer);
        // A page range the printer's Graphics honours itself, also for a PDF file: without
        // this option Qt still offers "Pages from", which only a CUPS queue would heed.
        // No selection or current page to offer.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
            | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintPageRange);
        return dialog.exec() == QDialog::Accepted;
    }

    QString openDialog(const QString& title, const QString& initialDirectory) override
    {
        QFileDialog dialog(nullptr, title, initialDirectory);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }
};

QtDialogs g_qtDialogs;
// Never null, since setDialogs turns nullptr into g_qtDialogs; MsgBox relies on that. An installed
// responder is not owned and must be uninstalled before it is destroyed.
Dialogs* g_dialogs = &g_qtDialogs;

} // namespace

Dialogs* dialogs()
{
    return g_dialogs;
}

void setDialogs(Dialogs* d)
{
    g_dialogs = d ? d : &g_qtDialogs;
}

int MsgBox(const QString& text, int flags, const QString& title)
{
    return g_dialogs->msgBox(text, flags, title);
}

} // namespace fw

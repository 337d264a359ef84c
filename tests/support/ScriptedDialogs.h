// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Dialogs.h"
#include "framework/MessageDialog.h"

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QStringList>

namespace support {

//! Answers every modal dialog and records what it was asked.
class ScriptedDialogs final : public fw::Dialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    int msgBox(const QString& text, int flags, const QString& title) override;
    MessageDialogChoice messageDialog(const fw::MessageDialog& dialog) override;
    QString openDialog(const QString& title, const QString& initialDirectory) override;

    bool printerDialog(QPrinter& printer) override;

    //! Answers used in turn; when they run out, OK (1).
    QList<int> answers;
    QStringList texts;
    QList<int> flags;

    //! The message dialogs shown, and the buttons to press in turn; when they run out,
    //! the action button.
    QList<fw::MessageDialog> messageDialogs;
    QList<MessageDialogChoice> messageAnswers;

    //! What the printer dialog answers: print to a PDF file on this paper, or Cancel.
    struct Printer
    {
        bool print = true;
        QString pdfPath;
        QPageSize::PageSizeId paper = QPageSize::A4;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        //! In points.
        QMarginsF margins { 10, 10, 10, 10 };
        //! The pages chosen, from first to last (from 1); 0 for every page.
        int fromPage = 0;
        int toPage = 0;
    };
    //! Answers used in turn; when they run out, Cancel.
    QList<Printer> printers;
    int printerDialogs = 0;
    //! The name of each job the printer dialog was opened for.
    QStringList jobNames;

    //! Files the open dialog picks in turn (an empty path cancels); when they run out, it
    //! is cancelled.
    QStringList chosenFiles;
    QStringList openTitles;
    QStringList openFolders;
};

} // namespace support

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScriptedDialogs.h"

#include <QPrinter>

namespace support {

ScriptedDialogs::ScriptedDialogs()
{
    // This object answers the program's dialogs from here until its destructor unregisters it, so
    // it must outlive the code that shows them.
    fw::setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    fw::setDialogs(nullptr);
}

int ScriptedDialogs::msgBox(const QString& text, int f, const QString&)
{
    texts << text;
    flags << f;
    // Answers are used up in order, then 1 is the default: with 2 and 3 queued, three boxes return
    // 2, 3 and 1.
    return answers.isEmpty() ? 1 : answers.takeFirst();
}

ScriptedDialogs::MessageDialogChoice ScriptedDialogs::messageDialog(const fw::MessageDialog& dialog)
{
    messageDialogs << dialog;
    return messageAnswers.isEmpty() ? ActionButton : messageAnswers.takeFirst();
}

bool ScriptedDialogs::printerDialog(QPrinter& printer)
{
    // Counted and named before the answer is looked up, so cancelled dialogs are recorded too.
    ++printerDialogs;
    jobNames << printer.docName();
    if (printers.isEmpty())
        return false;
    // An entry is used up even when it declines; the printer is then left as it was.
    const Printer answer = printers.takeFirst();
    if (!answer.print)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer.pdfPath);
    printer.setPageLayout(QPageLayout(QPageSize(answer.paper), answer.orientation, answer.margins, QPageLayout::Point));
    // A fromPage of 0 or less leaves the printer's page range untouched.
    if (answer.fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(answer.fromPage, answer.toPage);
    }
    return true;
}

QString ScriptedDialogs::openDialog(const QString& title, const QString& initialDirectory)
{
    openTitles << title;
    openFolders << initialDirectory;
    // With no file queued, the null string returned stands for a cancelled dialog.
    return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
}

} // namespace support

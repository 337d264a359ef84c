// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Dialogs.h"

#include <QApplication>
#include <QMessageBox>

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
        return box.exec() == QMessageBox::Cancel ? 2 : 1;
    }
};

QtDialogs g_qtDialogs;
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

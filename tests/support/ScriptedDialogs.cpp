// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScriptedDialogs.h"

namespace support {

ScriptedDialogs::ScriptedDialogs()
{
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
    return answers.isEmpty() ? 1 : answers.takeFirst();
}

ScriptedDialogs::MessageDialogChoice ScriptedDialogs::messageDialog(const fw::MessageDialog& dialog)
{
    messageDialogs << dialog;
    return messageAnswers.isEmpty() ? ActionButton : messageAnswers.takeFirst();
}

} // namespace support

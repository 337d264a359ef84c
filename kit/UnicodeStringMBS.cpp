// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/UnicodeStringMBS.h"

namespace kit {

// Returns the text unchanged from both functions; the encoding argument has no effect.
QString ConvertEncoding(const QString& text, TextEncoding)
{
    return text;
}

QString UnicodeStringMBS(const QString& text)
{
    return text;
}

} // namespace kit

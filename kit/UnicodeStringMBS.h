// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kit {

//! A text encoding as the conversions name it.
struct TextEncoding
{
    int code;
};

namespace Encodings {
inline constexpr TextEncoding UTF16 { 0x100 };
} // namespace Encodings

// A QString is UTF-16 already: the conversions hand the text on as it is.
QString ConvertEncoding(const QString& text, TextEncoding encoding);
//! The text as the UTF-16 buffer that the text layout reads.
QString UnicodeStringMBS(const QString& text);

} // namespace kit

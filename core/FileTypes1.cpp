// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileTypes1.h"

namespace FileTypes1 {

// Holds the program's single text file type, which is null until _InitFileTypes fills it during
// early start-up and null again once _Finalise resets it.
std::unique_ptr<fw::FileType> pText;

} // namespace FileTypes1

void _InitFileTypes()
{
    FileTypes1::pText = std::make_unique<fw::FileType>();
    FileTypes1::pText->setName(QStringLiteral("Text"));
    FileTypes1::pText->setExtensions(QStringLiteral(".txt"));
    FileTypes1::pText->setMacType(QStringLiteral("TEXT"));
    FileTypes1::pText->setMacCreator(QStringLiteral("????"));
}

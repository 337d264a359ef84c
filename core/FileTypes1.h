// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/FileType.h"

#include <memory>

// The program's one file type.
namespace FileTypes1 {

extern std::unique_ptr<fw::FileType> pText;

} // namespace FileTypes1

void _InitFileTypes();

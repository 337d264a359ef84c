// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/FolderItem.h"

namespace fw {

//! The application's Resources folder, in the parent of the executable's folder:
//! share/torvane there in an installed tree, Resources there in the build tree; nullptr
//! when neither is there.
FolderItemPtr ResourcesFolder();

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/FolderItem.h"

namespace fw {

//! The folder "Resources" in the parent of the executable's folder; nullptr when missing.
FolderItemPtr ResourcesFolder();

} // namespace fw

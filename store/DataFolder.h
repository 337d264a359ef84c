// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/FolderItem.h"

namespace store {

//! The data folder "Torvane" in the Preferences folder, whether it exists or not; nullptr
//! when the Preferences folder cannot have such a child.
fw::FolderItemPtr dataFolder();

} // namespace store

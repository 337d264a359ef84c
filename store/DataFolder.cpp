// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/DataFolder.h"

namespace store {

// Builds the item for the data folder anew on each call.
fw::FolderItemPtr dataFolder()
{
    return fw::SpecialFolder::Preferences()->Child(QStringLiteral("Torvane"));
}

} // namespace store

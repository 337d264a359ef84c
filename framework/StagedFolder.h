// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/FolderItem.h"

namespace fw {

//! A new folder made under a temporary name beside its final place and renamed into place
//! whole by Commit: the folder appears complete or not at all, whenever the program dies.
class StagedFolder
{
public:
    //! Makes the staging folder beside target, first removing the staging folders that an
    //! earlier run left behind.
    explicit StagedFolder(FolderItemPtr target);
    //! Removes the staging folder and its content unless it was committed.
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    //! Where the content goes; nullptr when no staging folder could be made.
    FolderItemPtr Folder() const { return m_staging; }
    //! Renames the staging folder to the target; false, leaving the target alone, when
    //! something is already there or the rename fails.
    bool Commit();

private:
    FolderItemPtr m_target;
    FolderItemPtr m_staging;
    bool m_committed = false;
};

} // namespace fw

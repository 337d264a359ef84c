// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/OpenDialog.h"

#include "framework/Dialogs.h"

namespace fw {

// Passes the title and the starting folder's native path to the dialogs backend, and turns an
// empty answer into nullptr, any other into a new FolderItem.
FolderItemPtr OpenDialog::ShowModal()
{
    const QString path
        = dialogs()->openDialog(m_title, m_initialDirectory ? m_initialDirectory->NativePath() : QString());
    if (path.isEmpty())
        return nullptr;
    return std::make_shared<FolderItem>(path);
}

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/FolderItem.h"

#include <QString>

namespace fw {

//! A modal dialog that lets the user pick one existing file, of any type.
class OpenDialog
{
public:
    FolderItemPtr InitialDirectory() const { return m_initialDirectory; }
    void setInitialDirectory(FolderItemPtr folder) { m_initialDirectory = std::move(folder); }
    QString Title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    //! The chosen file; nullptr when the user cancelled.
    FolderItemPtr ShowModal();

private:
    FolderItemPtr m_initialDirectory;
    QString m_title;
};

} // namespace fw

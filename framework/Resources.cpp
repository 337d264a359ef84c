// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace fw {

// For a program in /opt/app/bin this gives /opt/app/Resources; a plain file of that name counts as
// missing.
FolderItemPtr ResourcesFolder()
{
    QDir dir(QCoreApplication::applicationDirPath());
    if (!dir.cdUp() || !QFileInfo(dir.filePath(QStringLiteral("Resources"))).isDir())
        return nullptr;
    return std::make_shared<FolderItem>(dir.filePath(QStringLiteral("Resources")));
}

} // namespace fw

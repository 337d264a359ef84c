// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace fw {

FolderItemPtr ResourcesFolder()
{
    // Both are found from the executable, so an installed prefix can move. The installed
    // folder goes first: a prefix may still hold a Resources/ from an older install.
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const QString& relative : { QStringLiteral("../share/torvane"), QStringLiteral("../Resources") }) {
        const QString path = QDir::cleanPath(bin.filePath(relative));
        if (QFileInfo(path).isDir())
            return std::make_shared<FolderItem>(path);
    }
    return nullptr;
}

} // namespace fw

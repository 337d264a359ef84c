// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/FolderItem.h"

#include "framework/TextStreams.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace fw {

// Wraps a path string and asks the file system afresh on each query, so an item may name something
// that does not exist yet. Child() steps down one level, the text file methods open the path and
// hand the file to a stream, and SpecialFolder and Volume supply starting points.
FolderItem::FolderItem(QString path)
    : m_path(std::move(path))
{
}

std::shared_ptr<FolderItem> FolderItem::Child(const QString& name) const
{
    // One plain entry name only: "a/b" or ".." would lead somewhere other than directly below this
    // folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QChar(0)))
        return nullptr;
    if (!QFileInfo(m_path).isDir())
        return nullptr;
    // The root already ends in a slash: "/" gives "/etc", not "//etc".
    const QString folder = m_path.endsWith(QLatin1Char('/')) ? m_path : m_path + QLatin1Char('/');
    return std::make_shared<FolderItem>(folder + name);
}

QStringList FolderItem::childNames() const
{
    return QDir(m_path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool FolderItem::Exists() const
{
    return QFileInfo::exists(m_path);
}

bool FolderItem::Directory() const
{
    return QFileInfo(m_path).isDir();
}

QString FolderItem::Name() const
{
    return QFileInfo(m_path).fileName();
}

bool FolderItem::Delete()
{
    const QFileInfo info(m_path);
    // isDir() follows links, but a link to a folder must be removed as a file. rmdir() refuses a
    // folder that is not empty.
    if (info.isDir() && !info.isSymLink())
        return QDir().rmdir(m_path);
    return QFile::remove(m_path);
}

bool FolderItem::CreateAsFolder()
{
    return QDir().mkpath(m_path);
}

std::unique_ptr<TextOutputStream> FolderItem::CreateTextFile()
{
    if (QFileInfo(m_path).isDir())
        return nullptr;
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so the old
    // content survives until then.
    auto file = std::make_unique<QSaveFile>(m_path);
    if (!file->open(QIODevice::WriteOnly))
        return nullptr;
    return std::make_unique<TextOutputStream>(std::move(file));
}

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile()
{
    const QFileInfo info(m_path);
    if (!info.isFile())
        return nullptr;
    auto file = std::make_unique<QFile>(m_path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return std::make_unique<TextInputStream>(std::move(file));
}

namespace SpecialFolder {

FolderItemPtr Preferences()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is ignored, as it would depend on the working directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QLatin1String("/.config");
    QDir().mkpath(base);
    return std::make_shared<FolderItem>(base);
}

FolderItemPtr Documents()
{
    return std::make_shared<FolderItem>(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

FolderItemPtr UserHome()
{
    return std::make_shared<FolderItem>(QDir::homePath());
}

} // namespace SpecialFolder

FolderItemPtr Volume(int index)
{
    return index == 0 ? std::make_shared<FolderItem>(QDir::rootPath()) : nullptr;
}

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace fw {

class TextInputStream;
class TextOutputStream;

//! A reference to a file or folder by path; the file itself may not exist.
class FolderItem
{
public:
    explicit FolderItem(QString path);

    //! The item named name inside this folder; nullptr when this is no folder or the
    //! name is not a plain file name (empty, ".", "..", or holding "/" or a NUL).
    std::shared_ptr<FolderItem> Child(const QString& name) const;

    //! The names of the items in this folder, in no particular order; none when this is
    //! no folder.
    QStringList childNames() const;

    bool Exists() const;
    bool Directory() const;
    QString Name() const;
    QString NativePath() const { return m_path; }

    //! Removes the file (or empty folder); false when it could not be removed.
    bool Delete();
    bool CreateAsFolder();

    //! A new text file that replaces this one when the stream is closed, never before;
    //! nullptr when it cannot be created.
    std::unique_ptr<TextOutputStream> CreateTextFile();
    //! nullptr when the item is no readable file.
    std::unique_ptr<TextInputStream> OpenAsTextFile();

private:
    QString m_path;
};

using FolderItemPtr = std::shared_ptr<FolderItem>;

namespace SpecialFolder {
//! $XDG_CONFIG_HOME, else ~/.config.
FolderItemPtr Preferences();
//! The user's documents folder (XDG_DOCUMENTS_DIR, else ~/Documents), whether it exists or not.
FolderItemPtr Documents();
FolderItemPtr UserHome();
} // namespace SpecialFolder

//! The root of a volume: the file system's root for the first (0); nullptr for any other.
FolderItemPtr Volume(int index);

} // namespace fw

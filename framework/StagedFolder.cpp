// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/StagedFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace fw {

namespace {

// Builds a folder under a hidden, random name next to its target, so that Commit needs only a
// rename within the same parent. For a target "Data" the names begin with ".Data.new-", and by
// that prefix the constructor finds and removes leftovers before it makes its own folder. The
// destructor deletes whatever was not committed.
QString stagingPrefix(const QFileInfo& target)
{
    return QLatin1Char('.') + target.fileName() + QStringLiteral(".new-");
}

} // namespace

StagedFolder::StagedFolder(FolderItemPtr target)
    : m_target(std::move(target))
{
    if (!m_target)
        return;
    const QFileInfo info(m_target->NativePath());
    QDir parent = info.dir();
    const QString prefix = stagingPrefix(info);
    // The names start with a dot, so they are listed only with QDir::Hidden.
    const QStringList stale
        = parent.entryList({ prefix + QLatin1Char('*') }, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : stale)
        QDir(parent.filePath(name)).removeRecursively();
    const QString name = prefix + QString::number(QRandomGenerator::global()->generate64(), 36);
    // If mkdir fails, m_staging stays null, and Commit then returns false.
    if (parent.mkdir(name))
        m_staging = std::make_shared<FolderItem>(parent.filePath(name));
}

StagedFolder::~StagedFolder()
{
    if (m_staging && !m_committed)
        QDir(m_staging->NativePath()).removeRecursively();
}

bool StagedFolder::Commit()
{
    // m_staging goes first: it is null whenever m_target is, so m_target is not dereferenced then.
    if (!m_staging || m_committed || m_target->Exists())
        return false;
    // Qt renames with RENAME_NOREPLACE where the system has it, so a folder that another
    // start made meanwhile is never replaced.
    m_committed = QDir().rename(m_staging->NativePath(), m_target->NativePath());
    return m_committed;
}

} // namespace fw

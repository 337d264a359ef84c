// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TempConfig.h"

#include <QDir>
#include <QFile>

namespace support {

// Redirects the configuration folder through the process environment and handles plain files in
// its data folder. The old value is saved before the change and put back on destruction, so nested
// instances must end in reverse order.
TempConfig::TempConfig()
    : m_previous(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
}

TempConfig::~TempConfig()
{
    qputenv("XDG_CONFIG_HOME", m_previous);
}

void TempConfig::writeData(const QString& name, const QByteArray& bytes) const
{
    QDir().mkpath(dataPath());
    QFile file(dataPath() + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray TempConfig::readData(const QString& name) const
{
    QFile file(dataPath() + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMap<QString, QByteArray> TempConfig::snapshot() const
{
    QMap<QString, QByteArray> files;
    // Hidden files are included but subfolders are not; a missing folder gives an empty map.
    for (const QString& name : QDir(dataPath()).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, readData(name));
    return files;
}

} // namespace support

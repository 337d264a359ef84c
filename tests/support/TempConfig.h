// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace support {

//! Points XDG_CONFIG_HOME at a fresh folder for as long as it lives.
class TempConfig
{
public:
    TempConfig();
    ~TempConfig();

    QString configPath() const { return m_dir.path(); }
    //! The data folder "Torvane" (not created).
    QString dataPath() const { return m_dir.path() + QStringLiteral("/Torvane"); }
    void writeData(const QString& name, const QByteArray& bytes) const;
    QByteArray readData(const QString& name) const;
    //! Every file of the data folder by name, with its bytes.
    QMap<QString, QByteArray> snapshot() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

} // namespace support

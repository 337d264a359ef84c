// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace fw {

//! A kind of document the program knows: open dialogs filter by its extensions.
class FileType
{
public:
    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    //! Extensions separated by ";", each with its dot (".txt").
    QString Extensions() const { return m_extensions; }
    void setExtensions(const QString& extensions) { m_extensions = extensions; }
    QString MacType() const { return m_macType; }
    void setMacType(const QString& type) { m_macType = type; }
    QString MacCreator() const { return m_macCreator; }
    void setMacCreator(const QString& creator) { m_macCreator = creator; }

private:
    QString m_name;
    QString m_extensions;
    QString m_macType;
    QString m_macCreator;
};

} // namespace fw

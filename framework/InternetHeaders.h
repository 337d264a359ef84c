// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <utility>

namespace fw {

//! The headers of an HTTP reply, in the order they came.
class InternetHeaders
{
public:
    InternetHeaders() = default;
    explicit InternetHeaders(QList<QPair<QByteArray, QByteArray>> pairs)
        : m_pairs(std::move(pairs))
    {
    }

    int Count() const { return static_cast<int>(m_pairs.size()); }
    //! The first value of the named header, letter case aside; empty when there is none.
    QString Value(const QString& name) const
    {
        for (const auto& [key, value] : m_pairs) {
            if (QString::fromLatin1(key).compare(name, Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(value);
        }
        return QString();
    }

private:
    QList<QPair<QByteArray, QByteArray>> m_pairs;
};

} // namespace fw

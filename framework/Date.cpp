// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Date.h"

#include <QLocale>

namespace fw {

// Captures the current moment once, at construction; both formatters read that stored value, so
// they describe the same instant.
Date::Date()
    : m_moment(QDateTime::currentDateTime())
{
}

QString Date::ShortTime() const
{
    return QLocale::system().toString(m_moment.time(), QLocale::ShortFormat);
}

QString Date::ShortDate() const
{
    return QLocale::system().toString(m_moment.date(), QLocale::ShortFormat);
}

} // namespace fw

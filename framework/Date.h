// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

namespace fw {

//! A moment in local time; a new Date is now.
class Date
{
public:
    Date();

    //! The time and the date in the user's locale's short formats.
    QString ShortTime() const;
    QString ShortDate() const;

private:
    QDateTime m_moment;
};

} // namespace fw

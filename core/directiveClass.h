// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

//! One "#" line of the preferences file.
class directiveClass
{
public:
    //! The key, lower-cased.
    QString name;
    //! Everything after the key's blank, unchanged.
    QString text;
};

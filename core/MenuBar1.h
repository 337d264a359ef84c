// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/MenuItem.h"

//! The main menu bar: File, Edit, Maintenance, Check for Update, Help.
class MenuBar1 : public fw::MenuBar
{
public:
    MenuBar1();
    virtual void Constructor();
    virtual void Untitled0();
    virtual void Untitled1();
    virtual void Untitled2();
    virtual void Untitled3();
    virtual void Untitled4();
};

//! The one shared instance, built on the first call.
class MenuBar1* MenuBar1();
//! Releases the shared instance (at exit).
void releaseMenuBar1();

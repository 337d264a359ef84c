// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/MenuItem.h"

//! The help window's menu bar: File (Print Help, Quit) and Edit.
class MenuBar2 : public fw::MenuBar
{
public:
    MenuBar2();
    virtual void Constructor();
    virtual void Untitled0();
    virtual void Untitled1();
};

//! The one shared instance, built on the first call.
class MenuBar2* MenuBar2();
//! Releases the shared instance (at exit).
void releaseMenuBar2();

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Placeholder: the status menu's items are being written.
class MyCocoaMenuItemMBS
{
};

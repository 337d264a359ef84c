// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Placeholder: the status item is being written.
class MyCocoaStatusItemMBS
{
};

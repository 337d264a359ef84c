// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace fw::Keyboard {

//! True while the key with that virtual code is held: 123 left, 124 right,
//! 125 down, 126 up arrow. Fed by the key press and release events the
//! application receives.
bool AsyncKeyDown(int code);

//! The virtual code of a Qt key, or -1 when the table does not track it.
int virtualCode(int qtKey);
void setKeyDown(int code, bool down);
void clear();

} // namespace fw::Keyboard

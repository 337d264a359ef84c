// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Sound.h"

// The laser sound of a new question, loaded from the Resources folder once per run.
namespace _x_Laser {

extern bool loaded;
extern fw::SoundPtr permaSound;

//! nullptr when the sound could not be loaded.
fw::SoundPtr Laser();

} // namespace _x_Laser

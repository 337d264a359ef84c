// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/directiveClass.h"
#include "framework/FolderItem.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// The preferences record and its file "torvane.txt" in the data folder.
namespace prefModule {

extern int32_t Window1Top;
extern int32_t Window1Left;
extern QString MyMode;
extern int32_t SpeakingRate;
extern int32_t ThisInterval;
extern bool MyLaser;
extern bool MyShuffle;

//! Index 0 stays empty; parsed lines are appended from 1 on.
extern std::vector<std::unique_ptr<directiveClass>> gDirectives;

void loadPrefs();
void savePrefs();
bool extractDirectives(const fw::FolderItemPtr& file);

//! The initial values, as before start-up (zero values, one empty directive).
void Initialise();
//! Releases the directive list and the mode text at exit.
void Finalise();

} // namespace prefModule

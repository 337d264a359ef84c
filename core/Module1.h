// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kit {
class SpeechMBS;
class VoiceMBS;
class SpeechChannelMBS;
class CGContextMBS;
} // namespace kit

class MyOverlayWindowMBS;
class MyCocoaStatusItemMBS;
class MyCocoaMenuItemMBS;

// The objects and values the handlers share for the whole run.
namespace Module1 {

extern std::shared_ptr<kit::SpeechMBS> sp;
extern std::shared_ptr<kit::VoiceMBS> vo;
extern std::shared_ptr<kit::SpeechChannelMBS> sc;
extern int32_t UserScreenWidth;
extern int32_t UserScreenHeight;
extern int32_t Scale;
extern std::unique_ptr<MyOverlayWindowMBS> w;
extern std::unique_ptr<MyCocoaStatusItemMBS> e;
extern QString StatusString;
//! Index 0 stays empty; the status menu's items sit at 1 and 2.
extern std::vector<std::unique_ptr<MyCocoaMenuItemMBS>> items;
extern QString TheText;
extern QList<int32_t> PointerArray;
extern int32_t Pointer;
extern int32_t PointerCount;
extern std::shared_ptr<kit::CGContextMBS> CT;

void CheckFolder();

//! The steps of the first run, in order.
enum class FirstRunStepDone { FolderMade, IndexWritten, IndexClosed, FolderInPlace };
//! A seam for tests: called after each step of the first run (nullptr: nothing).
extern void (*FirstRunStep)(FirstRunStepDone step);
void SetUpStatusMenu();

//! The initial values, as before start-up.
void Initialise();
//! Releases the shared state at exit, in its order.
void Finalise();

} // namespace Module1

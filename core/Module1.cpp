// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Module1.h"

#include "core/MyCocoaMenuItemMBS.h"
#include "core/MyCocoaStatusItemMBS.h"
#include "core/MyOverlayWindowMBS.h"
#include "kit/CGContextMBS.h"
#include "kit/SpeechMBS.h"

namespace Module1 {

// Defines the state that the overlay, the status item and the practice window share. Initialise
// brings it to its start-up values by way of Finalise, which also releases it at exit.
std::shared_ptr<kit::SpeechMBS> sp;
std::shared_ptr<kit::VoiceMBS> vo;
std::shared_ptr<kit::SpeechChannelMBS> sc;
int32_t UserScreenWidth = 0;
int32_t UserScreenHeight = 0;
int32_t Scale = 0;
std::unique_ptr<MyOverlayWindowMBS> w;
std::unique_ptr<MyCocoaStatusItemMBS> e;
QString StatusString;
std::vector<std::unique_ptr<MyCocoaMenuItemMBS>> items(1);
QString TheText;
QList<int32_t> PointerArray;
int32_t Pointer = 0;
int32_t PointerCount = 0;
std::shared_ptr<kit::CGContextMBS> CT;

void Initialise()
{
    Finalise();
    // Finalise leaves items empty, so the blank slot 0 has to be put back before SetUpStatusMenu
    // appends its entries.
    items.resize(1);
}

void Finalise()
{
    PointerArray.clear();
    w.reset();
    TheText.clear();
    CT.reset();
    sc.reset();
    sp.reset();
    vo.reset();
    // The status item goes before items, whose entries its menu holds by raw pointer.
    e.reset();
    StatusString.clear();
    items.clear();
    UserScreenWidth = 0;
    UserScreenHeight = 0;
    Scale = 0;
    Pointer = 0;
    PointerCount = 0;
}

} // namespace Module1

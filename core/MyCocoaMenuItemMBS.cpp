// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MyCocoaMenuItemMBS.h"

#include "core/Module1.h"
#include "core/MyCocoaStatusItemMBS.h"
#include "core/MyOverlayWindowMBS.h"
#include "core/Window1.h"
#include "framework/Speech.h"

void MyCocoaMenuItemMBS::Event_Action(const QVariant&)
{
    switch (tag()) {
    case 1:
        // Put the card away; the snooze timer brings the same text back without speaking it.
        if (Module1::w)
            Module1::w->Hide();
        if (Module1::e)
            Module1::e->setEnabled(true);
        fw::Speak(QStringLiteral(" "), true);
        Window1()->SnoozeTimer()->setMode(1);
        break;
    case 2:
        // The heart leaves first; closing the main window saves the preferences and quits.
        if (Module1::e)
            Module1::e->Close();
        Window1()->Close();
        break;
    default:
        break;
    }
}

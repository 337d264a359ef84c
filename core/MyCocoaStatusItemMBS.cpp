// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MyCocoaStatusItemMBS.h"

#include "framework/System.h"

// Writes a debug log line for each action or double action of the status item, and nothing more.
void MyCocoaStatusItemMBS::Event_DoubleAction()
{
    fw::System::DebugLog(QStringLiteral("Statusitem.DoubleAction"));
}

void MyCocoaStatusItemMBS::Event_Action()
{
    fw::System::DebugLog(QStringLiteral("Statusitem.Action"));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace fw {

// Asks Qt afresh on each call, so the result is a snapshot that does not follow later changes to
// the screens.
ScreenInfo Screen(int index)
{
    ScreenInfo info;
    QList<QScreen*> screens = QGuiApplication::screens();
    // value() returns null for an index outside the list, negative ones included, which leads to
    // the all-zero result.
    QScreen* screen = index == 0 ? QGuiApplication::primaryScreen() : screens.value(index);
    if (!screen)
        return info;
    const QRect available = screen->availableGeometry();
    info.AvailableWidth = available.width();
    info.AvailableHeight = available.height();
    info.Width = screen->geometry().width();
    info.Height = screen->geometry().height();
    return info;
}

} // namespace fw

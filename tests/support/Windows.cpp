// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/Windows.h"

#include "framework/Window.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace support {

// Looks up menu actions and top-level windows through Qt's own object tree and widget list, and
// lets a caller arm a timer that acts on a modal dialog while that dialog blocks the caller.
QAction* menuAction(const fw::Window* window, const char* name)
{
    return window->widget()->findChild<QAction*>(QString::fromLatin1(name));
}

int windowsTitled(const QString& title, bool visibleOnly)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->windowTitle() == title && (!visibleOnly || w->isVisible()) ? 1 : 0;
    return n;
}

void whenModal(const std::function<void(QWidget*)>& act)
{
    auto* poll = new QTimer();
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            // Stopped before act runs, because act may spin an event loop itself and another tick
            // would call it again.
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start();
}

} // namespace support

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace kit {

//! Whether a compositing manager runs on the X screen, asked of the X server each time, and
//! a signal when one starts or stops. Off X (the offscreen platform of the tests) every
//! window is composited.
class CompositingManager final : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    //! The one watch of the application, made on first use.
    static CompositingManager* instance();
    ~CompositingManager() override;

    //! Asks the X server now.
    bool isRunning() const;

Q_SIGNALS:
    //! A compositing manager started or stopped.
    void changed();

private:
    CompositingManager();
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    void* m_connection = nullptr; // the application's own xcb connection
    quint32 m_selection = 0; // _NET_WM_CM_S<screen>
    int m_selectionNotify = -1; // the XFixes event that reports a new owner
};

} // namespace kit

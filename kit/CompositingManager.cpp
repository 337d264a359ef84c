// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/CompositingManager.h"

#include <QGuiApplication>
#include <QPointer>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace kit {

namespace {

// Watches the X selection that a compositing manager owns, over the application's own connection.
// The constructor does the setup once: it finds the screen, interns the selection's atom, asks
// XFixes for owner changes and installs the event filter. From then on the filter turns matching
// events into changed(), while isRunning() makes a round trip to the server and keeps no cached
// answer, so listeners call it to learn the new state.
xcb_connection_t* connectionOf(void* connection)
{
    return static_cast<xcb_connection_t*>(connection);
}

} // namespace

CompositingManager* CompositingManager::instance()
{
    static QPointer<CompositingManager> watch;
    // The application deletes the watch as its child; QPointer then reads null, and a later call
    // makes a new one.
    if (!watch)
        watch = new CompositingManager();
    return watch;
}

CompositingManager::CompositingManager()
{
    // Gone with the application, whose connection it watches.
    setParent(QCoreApplication::instance());
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    m_connection = c;

    // The manager of screen n owns the selection _NET_WM_CM_Sn.
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    // A return of 0 means the display name could not be parsed. A DISPLAY of ":0.1" gives screen 1
    // and the name _NET_WM_CM_S1.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    // The 0 asks the server to create the atom if it does not exist, so the selection can be
    // watched before any manager has run.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
    if (atom)
        m_selection = atom->atom;
    std::free(atom);

    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen && roots.rem > 0; ++i)
        xcb_screen_next(&roots);
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    // Leaving here keeps m_selectionNotify at -1: changed() is never emitted, though isRunning()
    // still works if the atom was obtained.
    if (!m_selection || !roots.data || !xfixes || !xfixes->present)
        return;
    // A client announces the XFixes version it speaks before its first request.
    std::free(xcb_xfixes_query_version_reply(
        c, xcb_xfixes_query_version(c, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
    xcb_xfixes_select_selection_input(c, roots.data->root, m_selection,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(c);
    // The server assigns each extension its event numbers, so the base is added at run time.
    m_selectionNotify = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CompositingManager::~CompositingManager()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CompositingManager::isRunning() const
{
    if (!m_connection)
        return true;
    if (!m_selection)
        return false;
    xcb_connection_t* c = connectionOf(m_connection);
    xcb_get_selection_owner_reply_t* reply
        = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr);
    // A failed request gives a null reply, which counts as no manager.
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

bool CompositingManager::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (m_selectionNotify < 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before comparing.
    if ((event->response_type & 0x7f) == m_selectionNotify) {
        const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
        // Qt shares this connection, so notifications about other selections can pass through here
        // too.
        if (notify->selection == m_selection)
            Q_EMIT changed();
    }
    // Qt watches the same selection for itself: never take the event away from it.
    return false;
}

} // namespace kit

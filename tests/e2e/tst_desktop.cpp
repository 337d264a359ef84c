// SPDX-License-Identifier: GPL-3.0-or-later
// The private desktop of scripts/desktop-session.sh gives the end-to-end suites what they
// rely on: an X screen of the expected size, a tray, a compositor and (unless started with
// --no-audio) exactly our null sink as the audio output.
#include "tests/support/Desktop.h"
#include "tests/support/SoundSuiteMain.h"

#include <QApplication>
#include <QAudioDevice>
#include <QCloseEvent>
#include <QMediaDevices>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

xcb_window_t selectionOwner(const char* selection)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return XCB_WINDOW_NONE;
    xcb_connection_t* c = x11->connection();
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(selection)), selection), nullptr);
    if (!atom)
        return XCB_WINDOW_NONE;
    xcb_get_selection_owner_reply_t* owner
        = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
    xcb_window_t window = XCB_WINDOW_NONE;
    if (owner)
        window = owner->owner;
    std::free(owner);
    std::free(atom);
    return window;
}

//! Counts the close requests that reach it, and stays open.
class CloseCounter final : public QWidget
{
public:
    int requests = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++requests;
        event->ignore();
    }
};

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void screenIsThePrivateX11Display();
    void trayIsAvailable();
    void compositorIsRunning();
    void audioOutputIsTheNullSinkOrNone();
    void everyCloseRequestArrives();
};

void DesktopTest::screenIsThePrivateX11Display()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
}

void DesktopTest::trayIsAvailable()
{
    // No waiting here: the harness hands over only once the tray host owns its selection.
    QVERIFY(selectionOwner("_NET_SYSTEM_TRAY_S0") != XCB_WINDOW_NONE);
    QVERIFY(QSystemTrayIcon::isSystemTrayAvailable());
}

void DesktopTest::compositorIsRunning()
{
    QVERIFY(selectionOwner("_NET_WM_CM_S0") != XCB_WINDOW_NONE);
}

void DesktopTest::audioOutputIsTheNullSinkOrNone()
{
    const QAudioDevice out = QMediaDevices::defaultAudioOutput();
    if (qEnvironmentVariable("TORVANE_SESSION_AUDIO") == QLatin1String("no")) {
        // The run without a sound server must find none anywhere, or the "not available"
        // paths would go untested.
        QVERIFY2(out.isNull(), qPrintable(out.description()));
        QVERIFY(QMediaDevices::audioOutputs().isEmpty());
    } else {
        QVERIFY(!out.isNull());
        QCOMPARE(out.id(), QByteArray("nullsink"));
    }
}

// The support sends the close request from a connection of its own, closed right after:
// the X server drops a request still queued when it sees the connection close, unless the
// sender waited for the server to answer.
void DesktopTest::everyCloseRequestArrives()
{
    CloseCounter window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int i = 1; i <= 20; ++i) {
        QVERIFY(support::Desktop::requestClose(static_cast<quint32>(window.winId())));
        QTRY_COMPARE(window.requests, i);
    }
}

TORVANE_SOUND_SUITE_MAIN(DesktopTest)
#include "tst_desktop.moc"

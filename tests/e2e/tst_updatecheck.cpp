// SPDX-License-Identifier: GPL-3.0-or-later
// "About…" and "Check Now" as a user chooses them from the control panel's menu, on the
// private desktop, with the update check asking a real server on 127.0.0.1: the upgrade
// offered, the program current, and a server error. Screenshots are saved for people.
#include "framework/BuildSettings.h"
#include "tests/support/Desktop.h"
#include "tests/support/HttpServer.h"

#include <QTest>

namespace {

const QString kPanel = QStringLiteral("Torvane Control Panel");

QByteArray document(const QByteArray& version)
{
    return "<?xml version=\"1.0\"?>\n<Torvane>\n  <CurrentVersion>" + version
        + "</CurrentVersion>\n  <Description>Cards come back sooner after a snooze.\n"
          "A clearer voice for long questions.</Description>\n</Torvane>\n";
}

QString focusedWindowName()
{
    QString name;
    support::Desktop::xdotool({ "getwindowfocus", "getwindowname" }, &name);
    return name;
}

} // namespace

class UpdateCheckDesktopTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void aboutFromTheMenu();
    void checkNowInEachOutcome();

private:
    // Chooses an item of the panel's "Check for Update" menu: 0 "Check Now", 1 "About…".
    // The panel is too narrow for all five menus; that one sits behind the bar's ">>".
    void chooseUpdateMenuItem(int index);
    // "Check Now", then the self-test dialog's button; returns once the check has asked.
    void runCheck(int requestsBefore);

    std::unique_ptr<support::HttpServer> server;
    std::unique_ptr<support::Desktop> desktop;
    quint32 panel = 0;
};

void UpdateCheckDesktopTest::init()
{
    server = std::make_unique<support::HttpServer>();
    desktop = std::make_unique<support::Desktop>();
    desktop->setProgram(qEnvironmentVariable("TORVANE_TESTSITE_BIN"));
    desktop->setEnv("TORVANE_TEST_WEBSITE", server->url());
    // Out of the way of the small windows, which open at the top left on a desktop
    // without a window manager, and of the message boxes in the middle.
    desktop->writeData("testindex.txt", "Bridge Bids\n");
    desktop->writeData("torvane.txt",
        "#Window1Position 440,960\n#MyMode See\n#SpeakingRate 180\n#ThisInterval 60000\n#MyLaser True\n"
        "#MyShuffle True\n");
    QVERIFY(desktop->startProgram());
    panel = support::Desktop::findWindow(kPanel);
    QVERIFY(panel);
    // Start-up is over once the panel has the keyboard and the overlay and the tray icon
    // are up (this desktop has a compositor and a tray): only menus come after that.
    QTRY_VERIFY_WITH_TIMEOUT(focusedWindowName() == kPanel, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(desktop->visibleWindowCount() >= 3, 10000);
}

void UpdateCheckDesktopTest::cleanup()
{
    if (panel)
        support::Desktop::requestClose(panel);
    QCOMPARE(desktop->waitForExit(), 0);
    desktop.reset();
    server.reset();
    panel = 0;
}

void UpdateCheckDesktopTest::chooseUpdateMenuItem(int index)
{
    // A click that came while the program was still starting can be lost on a busy
    // machine: one that opened no menu is made again.
    int windows = desktop->visibleWindowCount();
    bool opened = false;
    for (int attempt = 0; attempt < 4 && !opened; ++attempt) {
        const QRect g = support::Desktop::windowGeometry(panel);
        const int menuBar = g.height() - 323;
        QVERIFY(support::Desktop::click(panel, g.width() - 7, menuBar / 2));
        opened = desktop->waitForMoreWindows(windows, 3000);
    }
    QVERIFY(opened);
    windows = desktop->visibleWindowCount();
    QVERIFY(support::Desktop::xdotool({ "key", "Down", "Right" }));
    QVERIFY(desktop->waitForMoreWindows(windows));
    for (int i = 0; i < index; ++i)
        QVERIFY(support::Desktop::xdotool({ "key", "Down" }));
    QVERIFY(support::Desktop::xdotool({ "key", "Return" }));
}

void UpdateCheckDesktopTest::runCheck(int requestsBefore)
{
    chooseUpdateMenuItem(0);
    const quint32 dialog = support::Desktop::findWindow("Self Test");
    QVERIFY(dialog);
    QCOMPARE(support::Desktop::windowGeometry(dialog).size(), QSize(212, 102));
    support::Desktop::saveScreenshot("update-1-selftest");
    QVERIFY(support::Desktop::click(dialog, 28 + 78, 61 + 10));
    QVERIFY(support::Desktop::findWindow("Update"));
    QTRY_COMPARE_WITH_TIMEOUT(server->requests().size(), requestsBefore + 1, 10000);
    QCOMPARE(server->requests().last(), QStringLiteral("GET /Updates/torvane.xml"));
    // Only the update window stays: the self-test dialog went as the check began.
    QVERIFY(support::Desktop::waitForWindowGone("Self Test"));
}

void UpdateCheckDesktopTest::aboutFromTheMenu()
{
    chooseUpdateMenuItem(1);
    const quint32 about = support::Desktop::findWindow("About...");
    QVERIFY(about);
    QCOMPARE(support::Desktop::windowGeometry(about).size(), QSize(207, 258));
    support::Desktop::saveScreenshot("about");
    QVERIFY(support::Desktop::requestClose(about));
    QVERIFY(support::Desktop::waitForWindowGone("About..."));
    // Made afresh after it was closed.
    chooseUpdateMenuItem(1);
    QVERIFY(support::Desktop::findWindow("About..."));
}

void UpdateCheckDesktopTest::checkNowInEachOutcome()
{
    // A newer version: the upgrade dialog; its cancel button ends the check.
    const QByteArray newer = QByteArray::number(TORVANE_VERSION_MAJOR + 1) + ".0.0";
    server->setReply({ 200, document(newer) });
    runCheck(0);
    QVERIFY(support::Desktop::findWindow("New version available!"));
    support::Desktop::saveScreenshot("update-2-upgrade");
    QVERIFY(support::Desktop::xdotool({ "key", "Escape" }));
    QVERIFY(support::Desktop::waitForWindowGone("New version available!"));
    QVERIFY(support::Desktop::waitForWindowGone("Update"));

    // The running version: "This version is current." and its message box.
    server->setReply({ 200, document(TORVANE_VERSION_TEXT) });
    runCheck(1);
    QVERIFY(support::Desktop::findWindow("Torvane"));
    support::Desktop::saveScreenshot("update-3-current");
    QVERIFY(support::Desktop::xdotool({ "key", "Return" }));
    QVERIFY(support::Desktop::waitForWindowGone("Update"));

    // An error page: the communication error with the status as its code.
    server->setReply({ 404, "<html><body>Not Found</body></html>" });
    runCheck(2);
    QVERIFY(support::Desktop::findWindow("Torvane"));
    support::Desktop::saveScreenshot("update-4-error");
    QVERIFY(support::Desktop::xdotool({ "key", "Return" }));
    QVERIFY(support::Desktop::waitForWindowGone("Update"));
    QVERIFY(support::Desktop::waitForWindowGone("Self Test"));
    QCOMPARE(server->requests().size(), 3);
}

QTEST_MAIN(UpdateCheckDesktopTest)
#include "tst_updatecheck.moc"

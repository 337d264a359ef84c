// SPDX-License-Identifier: GPL-3.0-or-later
// The control panel's stored position under a window manager (openbox, from
// scripts/desktop-session.sh --wm): the panel is always on screen with its title bar, and a
// position inside the screen is kept and saved back unchanged.
#include "tests/support/Desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class PanelPlacementTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void panelIsOnScreen_data();
    void panelIsOnScreen();
};

void PanelPlacementTest::initTestCase()
{
    QVERIFY2(qEnvironmentVariable("TORVANE_SESSION_WM") == QLatin1String("yes"),
        "run inside scripts/desktop-session.sh --wm");
}

void PanelPlacementTest::panelIsOnScreen_data()
{
    QTest::addColumn<QByteArray>("position");
    QTest::addColumn<bool>("kept");
    QTest::newRow("inside") << QByteArray("200,300") << true;
    QTest::newRow("partly_outside") << QByteArray("700,1150") << false;
    QTest::newRow("wholly_outside") << QByteArray("900,2000") << false;
    QTest::newRow("above_and_left") << QByteArray("-400,-600") << false;
    QTest::newRow("large_enough_to_wrap") << QByteArray("4294968196,-4294965296") << false;
}

void PanelPlacementTest::panelIsOnScreen()
{
    QFETCH(QByteArray, position);
    QFETCH(bool, kept);
    support::Desktop desktop;
    desktop.writeData("testindex.txt", "Bridge Bids\n");
    desktop.writeData("torvane.txt",
        "#Window1Position " + position
            + "\n#MyMode See\n#SpeakingRate 162\n#ThisInterval 60000\n#MyLaser False\n#MyShuffle True\n");
    QVERIFY(desktop.startProgram());
    const quint32 panel = support::Desktop::findWindow("Torvane Control Panel");
    QVERIFY(panel);
    // The window manager has framed and placed it once it has a frame around it.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QRect where;
    QVERIFY2(support::Desktop::waitFor([&] {
        where = support::Desktop::windowGeometry(panel);
        return where.isValid() && available.contains(where);
    }),
        qPrintable(QStringLiteral("the panel is at %1,%2 %3x%4")
                       .arg(where.x())
                       .arg(where.y())
                       .arg(where.width())
                       .arg(where.height())));
    support::Desktop::saveScreenshot(QStringLiteral("panelplacement-%1").arg(QTest::currentDataTag()));
    QVERIFY(support::Desktop::requestClose(panel));
    QCOMPARE(desktop.waitForExit(), 0);
    const QByteArray saved = desktop.readData("torvane.txt");
    QVERIFY(saved.startsWith("#Window1Position "));
    if (kept)
        QVERIFY2(saved.startsWith("#Window1Position " + position + "\n"), saved.constData());
    else
        QVERIFY2(!saved.startsWith("#Window1Position " + position + "\n"), saved.constData());
}

QTEST_MAIN(PanelPlacementTest)
#include "tst_panelplacement.moc"

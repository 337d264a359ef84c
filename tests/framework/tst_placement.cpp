// SPDX-License-Identifier: GPL-3.0-or-later
// A window shown for the first time at a position that would leave its title bar off the
// screens' available area is placed by the platform instead; on two screens, a position on
// either one is kept.
#include "framework/Window.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

//! Like the control panel: its Open event moves it to the stored position.
class Panel final : public fw::Window
{
public:
    // Static, so that a test can set it before the window exists. It must be set before
    // construct(), as Event_Open() reads it while the window opens.
    static inline QPoint stored;

protected:
    void Event_Open() override
    {
        setTop(stored.y());
        setLeft(stored.x());
    }
    void Layout() override
    {
        // The fixed size matters to the table of positions below: a panel at x covers x to x +
        // 269.
        setTitle(QStringLiteral("Panel"));
        setWidth(270);
        setHeight(323);
        setResizeable(false);
    }
};

} // namespace

class PlacementTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void twoScreens();
    void titleBarOnScreenOrPlacedByThePlatform_data();
    void titleBarOnScreenOrPlacedByThePlatform();
    void cleanup() { fw::destroyAllWindows(); }
};

void PlacementTest::twoScreens()
{
    // Confirms that the screen configuration written in main() was taken up; the positions below
    // mean nothing without it.
    QCOMPARE(QGuiApplication::screens().size(), 2);
}

void PlacementTest::titleBarOnScreenOrPlacedByThePlatform_data()
{
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<bool>("kept");
    // Screens: 0,0 1280x800 and 1280,0 1920x1080.
    QTest::newRow("inside_the_first") << QPoint(300, 200) << true;
    QTest::newRow("inside_the_second") << QPoint(2500, 700) << true;
    // The panel covers x 1100 to 1369, so 180 pixels lie on the first screen and 90 on the second.
    // Together they hold the whole title bar.
    QTest::newRow("across_both") << QPoint(1100, 100) << true;
    QTest::newRow("top_left_corner") << QPoint(0, 0) << true;
    QTest::newRow("below_the_first") << QPoint(300, 900) << false;
    // The first screen ends at y 800, which leaves 10 pixels for the title bar: too little to keep
    // the position.
    QTest::newRow("title_bar_half_below") << QPoint(300, 790) << false;
    // The second screen ends at x 3200, so 100 of the 270 pixels would still be visible. A title
    // bar cut off at the side is not kept either.
    QTest::newRow("right_of_everything") << QPoint(3100, 100) << false;
    QTest::newRow("above") << QPoint(300, -10) << false;
    // The top is still 10 pixels above the lower edge at 1080, the same case as
    // title_bar_half_below on the other screen.
    QTest::newRow("below_the_second") << QPoint(2000, 1070) << false;
    // Adding the width of 270 to this x overflows an int. A check done in int could wrap round and
    // take the position for a visible one.
    QTest::newRow("wrapping_values") << QPoint(2147483647, -2147483647) << false;
}

void PlacementTest::titleBarOnScreenOrPlacedByThePlatform()
{
    QFETCH(QPoint, stored);
    QFETCH(bool, kept);
    Panel::stored = stored;
    auto* panel = new Panel();
    panel->construct();
    // The position is read after the window is exposed, when the platform has had its say.
    QVERIFY(QTest::qWaitForWindowExposed(panel->widget()));
    if (kept) {
        QCOMPARE(QPoint(panel->Left(), panel->Top()), stored);
        // Qt sets WA_Moved when a position was asked for and leaves the choice to the platform
        // when it is clear. It also tells a kept 0,0 from a platform placement, which is 0,0 here
        // too.
        QVERIFY(panel->widget()->testAttribute(Qt::WA_Moved));
    } else {
        QCOMPARE(QPoint(panel->Left(), panel->Top()), QPoint(0, 0));
        QVERIFY(!panel->widget()->testAttribute(Qt::WA_Moved));
    }
}

int main(int argc, char** argv)
{
    // Declared before the application, so the folder with the configuration outlives it.
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write(R"({ "screens": [
        { "name": "left", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 },
        { "name": "right", "x": 1280, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 }
    ] })");
    // Closing writes out the buffered text before the platform plugin reads the file.
    config.close();
    // The platform is chosen while QApplication is constructed, so this has to come first. That is
    // why the test has its own main() instead of QTEST_MAIN.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
    QApplication app(argc, argv);
    PlacementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_placement.moc"

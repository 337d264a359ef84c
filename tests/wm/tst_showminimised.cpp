// SPDX-License-Identifier: GPL-3.0-or-later
// A window that the user minimised comes back, raised and active, when the program shows it
// again (under openbox, from scripts/desktop-session.sh --wm).
#include "core/App.h"
#include "core/Window1.h"
#include "help/Help.h"
#include "library/Maintenance.h"
#include "tests/support/Desktop.h"
#include "tests/support/Harness.h"

#include <QTest>
#include <QWidget>

// Runs one scenario per data row, each row naming the window to show. The window is shown and
// becomes active, xdotool minimises it by its native id, and the same show path runs again. It
// must then be the same object, no longer minimised, and active according to both Qt and xdotool.
class ShowMinimisedTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void aMinimisedWindowShownAgainComesBack_data();
    void aMinimisedWindowShownAgainComesBack();
};

void ShowMinimisedTest::initTestCase()
{
    QVERIFY2(qEnvironmentVariable("TORVANE_SESSION_WM") == QLatin1String("yes"),
        "run inside scripts/desktop-session.sh --wm");
}

void ShowMinimisedTest::aMinimisedWindowShownAgainComesBack_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("help") << "help";
    QTest::newRow("maintenance") << "maintenance";
    QTest::newRow("control_panel") << "panel";
}

void ShowMinimisedTest::aMinimisedWindowShownAgainComesBack()
{
    QFETCH(QString, which);
    support::Harness h;
    h.start();
    // Shows the window as the program does: from the menu, or (the panel) by itself.
    auto show = [&]() -> fw::Window* {
        if (which == QLatin1String("help")) {
            App()->_HelpShow_Action();
            return Help();
        }
        if (which == QLatin1String("maintenance")) {
            App()->_MaintenanceShowMaintenance_Action();
            return Maintenance();
        }
        Window1()->Show();
        return Window1();
    };
    fw::Window* window = show();
    QWidget* widget = window->widget();
    QTRY_VERIFY_WITH_TIMEOUT(widget->isActiveWindow(), 10000);
    const QString id = QString::number(widget->winId());
    QVERIFY(support::Desktop::xdotool({ QStringLiteral("windowminimize"), id }));
    // xdotool returning does not mean Qt has seen the change yet; without this wait the final
    // checks could pass on the state from before the minimising.
    QTRY_VERIFY_WITH_TIMEOUT(widget->isMinimized() && !widget->isActiveWindow(), 10000);

    // The same object must come back, since widget and id were taken from the first call.
    QCOMPARE(show(), window);
    QTRY_VERIFY_WITH_TIMEOUT(!widget->isMinimized() && widget->isActiveWindow(), 10000);
    QString active;
    // xdotool prints the window id in decimal followed by a newline, so the output is trimmed
    // before it is compared with id.
    QTRY_VERIFY_WITH_TIMEOUT(
        support::Desktop::xdotool({ QStringLiteral("getactivewindow") }, &active) && active.trimmed() == id, 10000);
    support::Desktop::saveScreenshot(QStringLiteral("showminimised-%1").arg(QTest::currentDataTag()));
}

QTEST_MAIN(ShowMinimisedTest)
#include "tst_showminimised.moc"

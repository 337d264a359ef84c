// SPDX-License-Identifier: GPL-3.0-or-later
// The heart in a real tray (trayer on Xvfb): it is drawn where the tray puts it, clicks
// reach it through the X server (xdotool), its menu opens and an entry is chosen; then the
// status menu of the program itself, and the program quit from its tray.
#include "core/Module1.h"
#include "core/MyCocoaStatusItemMBS.h"
#include "core/Window1.h"
#include "framework/Application.h"
#include "framework/Timer.h"
#include "kit/NSMenuItemMBS.h"
#include "kit/NSMenuMBS.h"
#include "kit/NSStatusItemMBS.h"
#include "tests/support/Desktop.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingStatusItem.h"
#include "tests/support/ScreenMarker.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <unistd.h>

using support::RecordingItem;
using support::RecordingStatusItem;

namespace {

const QString kHeart = QStringLiteral("\u2665");

bool isHeartRed(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 110;
}

int redPixels(const QImage& shot, const QRect& area)
{
    int n = 0;
    const QRect r = area.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += isHeartRed(shot.pixel(x, y)) ? 1 : 0;
    return n;
}

// The harness's tray panel sits at the top right of the screen, 24 pixels high.
const QRect kTrayBand(1280 - 400, 0, 400, 30);

//! Where the tray shows the item, once it has taken it in.
QRect placeInTray(const kit::NSStatusItemMBS& item)
{
    QRect r;
    for (int i = 0; i < 200; ++i) {
        r = item.backing() ? item.backing()->geometry() : QRect();
        if (r.isValid() && kTrayBand.contains(r))
            return r;
        QTest::qWait(20);
    }
    return r;
}

// Clicks are spaced by more than the double-click interval: two quick clicks on the heart
// would be a double click, which opens no menu.
bool click(const QPoint& at, int button = 1, int repeat = 1)
{
    static QElapsedTimer sinceLast;
    const int gap = QApplication::doubleClickInterval() + 50;
    if (sinceLast.isValid() && sinceLast.elapsed() < gap)
        QTest::qWait(gap - static_cast<int>(sinceLast.elapsed()));
    const bool ok = support::Desktop::xdotool({ QStringLiteral("mousemove"), QString::number(at.x()),
        QString::number(at.y()), QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat),
        QStringLiteral("--delay"), QStringLiteral("60"), QString::number(button) });
    sinceLast.start();
    return ok;
}

// The program's windows on the screen: its tray icon, its control panel, an open menu.
int visibleProgramWindows()
{
    QString out;
    support::Desktop::xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                  QStringLiteral("^torvane$") },
        &out);
    return static_cast<int>(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

//! The window that the tray shows the icon in (Qt's own, embedded in the tray), of that size.
QWidget* iconWindow(const QRect& place)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->size() == place.size()
            && QLatin1String(widget->metaObject()->className()) == QLatin1String("QSystemTrayIconSys"))
            return widget;
    }
    return nullptr;
}

QPoint entryCentre(QMenu* menu, int index)
{
    return menu->mapToGlobal(menu->actionGeometry(menu->actions().at(index)).center());
}

//! Collects what is written to standard error (the debug log) while it lives.
class StderrCapture
{
public:
    StderrCapture()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

class TrayTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void heartIsDrawnInTheTrayAndLeavesOnClose();
    void titleSetLaterRedrawsTheIcon();
    void clickOpensTheMenuAndChoosesAnEntry_data();
    void clickOpensTheMenuAndChoosesAnEntry();
    void disabledItemOpensNothing();
    void doubleClickWithoutMenu();
    void programStatusMenuSnoozesAndQuits();
    void quitFromTheTrayEndsTheProgram();

private:
    std::unique_ptr<support::ScreenMarker> m_marker;
};

void TrayTest::initTestCase()
{
    m_marker = std::make_unique<support::ScreenMarker>();
}

void TrayTest::cleanupTestCase()
{
    m_marker.reset();
}

void TrayTest::cleanup()
{
    // A menu left open is closed the way a user does it.
    if (QApplication::activePopupWidget()) {
        support::Desktop::xdotool({ QStringLiteral("key"), QStringLiteral("Escape") });
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    support::Desktop::xdotool({ QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("700") });
}

void TrayTest::heartIsDrawnInTheTrayAndLeavesOnClose()
{
    RecordingStatusItem item;
    // Set before the item exists: kept, and used once it does.
    item.setTitle(kHeart);
    QVERIFY(item.CreateMenu(-1.0F));
    QVERIFY(item.backing());
    QCOMPARE(item.backing()->toolTip(), QStringLiteral("Torvane"));
    const QList<QSize> sizes = item.backing()->icon().availableSizes();
    for (int side : { 16, 22, 24, 32, 48, 64 })
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));

    const QRect place = placeInTray(item);
    QVERIFY2(kTrayBand.contains(place), qPrintable(QStringLiteral("icon at %1,%2").arg(place.x()).arg(place.y())));
    // The heart fills a good part of its square on the screen itself.
    QTRY_VERIFY(redPixels(support::Desktop::screenshot(), place) > place.width() * place.height() / 4);
    support::Desktop::saveScreenshot(QStringLiteral("tray-heart"));

    item.Close();
    QVERIFY(!item.backing());
    QTRY_COMPARE(redPixels(support::Desktop::screenshot(), kTrayBand), 0);
}

void TrayTest::titleSetLaterRedrawsTheIcon()
{
    RecordingStatusItem item;
    QVERIFY(item.CreateMenu(-1.0F));
    const QRect place = placeInTray(item);
    QVERIFY(kTrayBand.contains(place));
    // The icon is on the screen, drawn without a title: then nothing red shows.
    QWidget* icon = nullptr;
    QTRY_VERIFY((icon = iconWindow(place)) != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(icon));
    QVERIFY(m_marker->screenCaughtUp());
    QCOMPARE(redPixels(support::Desktop::screenshot(), kTrayBand), 0);
    item.setTitle(kHeart);
    QTRY_VERIFY(redPixels(support::Desktop::screenshot(), place) > place.width() * place.height() / 4);
}

void TrayTest::clickOpensTheMenuAndChoosesAnEntry_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("itemActions");
    // A left click is the item's own Action; the right click is the tray's menu gesture.
    QTest::newRow("left_click") << 1 << 1;
    QTest::newRow("right_click") << 3 << 0;
}

void TrayTest::clickOpensTheMenuAndChoosesAnEntry()
{
    QFETCH(int, button);
    QFETCH(int, itemActions);
    RecordingStatusItem item;
    item.setTitle(kHeart);
    QVERIFY(item.CreateMenu(-1.0F));
    auto menu = std::make_shared<kit::NSMenuMBS>(QString());
    RecordingItem first;
    RecordingItem second;
    first.CreateMenuItem(QStringLiteral("  First"), QString());
    second.CreateMenuItem(QStringLiteral("  Second"), QString());
    menu->addItem(&first);
    menu->addItem(&second);
    item.setMenu(menu);
    const QRect place = placeInTray(item);
    QVERIFY(kTrayBand.contains(place));

    QVERIFY(click(place.center(), button));
    QTRY_VERIFY(menu->backing()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(menu->backing()));
    QCOMPARE(item.actions, itemActions);
    support::Desktop::saveScreenshot(QStringLiteral("tray-menu-") + QLatin1String(QTest::currentDataTag()));

    QVERIFY(click(entryCentre(menu->backing(), 1)));
    QTRY_COMPARE(second.actions, 1);
    QCOMPARE(first.actions, 0);
    QTRY_VERIFY(!menu->backing()->isVisible());
}

void TrayTest::disabledItemOpensNothing()
{
    RecordingStatusItem item;
    item.setTitle(kHeart);
    QVERIFY(item.CreateMenu(-1.0F));
    auto menu = std::make_shared<kit::NSMenuMBS>(QString());
    RecordingItem entry;
    entry.CreateMenuItem(QStringLiteral("  Entry"), QString());
    menu->addItem(&entry);
    item.setMenu(menu);
    item.setEnabled(false);
    const QRect place = placeInTray(item);
    QVERIFY(kTrayBand.contains(place));

    QVERIFY(click(place.center(), 1));
    QVERIFY(click(place.center(), 3));
    // Both clicks were handled once a later one on the marker is.
    QVERIFY(m_marker->inputCaughtUp());
    QVERIFY(!menu->backing()->isVisible());
    QCOMPARE(item.actions, 0);

    item.setEnabled(true);
    QVERIFY(click(place.center(), 1));
    QTRY_VERIFY(menu->backing()->isVisible());
    QCOMPARE(item.actions, 1);
}

void TrayTest::doubleClickWithoutMenu()
{
    RecordingStatusItem item;
    item.setTitle(kHeart);
    QVERIFY(item.CreateMenu(-1.0F));
    const QRect place = placeInTray(item);
    QVERIFY(kTrayBand.contains(place));
    QVERIFY(click(place.center(), 1, 2));
    QTRY_COMPARE(item.doubleActions, 1);
    QCOMPARE(item.actions, 1);
}

void TrayTest::programStatusMenuSnoozesAndQuits()
{
    support::Harness harness;
    harness.start();
    QVERIFY(Module1::e);
    QVERIFY(Module1::e->backing());
    QCOMPARE(Module1::e->Title(), kHeart);
    QVERIFY(Module1::e->HighlightMode());
    QMenu* menu = Module1::e->Menu()->backing();
    const QRect place = placeInTray(*Module1::e);
    QVERIFY(kTrayBand.contains(place));
    QTRY_VERIFY(redPixels(support::Desktop::screenshot(), place) > 0);

    {
        StderrCapture log;
        QVERIFY(click(place.center()));
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QCOMPARE(log.text(), QStringLiteral("Statusitem.Action\n"));
    }
    support::Desktop::saveScreenshot(QStringLiteral("tray-status-menu"));

    // Snooze: speech cut off, the snooze timer armed once.
    harness.speech->spoken.clear();
    QVERIFY(click(entryCentre(menu, 0)));
    QTRY_COMPARE(Window1()->SnoozeTimer()->Mode(), 1);
    QCOMPARE(harness.speech->spoken.size(), 1);
    QCOMPARE(harness.speech->spoken.first().text, QStringLiteral(" "));
    QVERIFY(harness.speech->spoken.first().interrupt);
    QVERIFY(Module1::e->Enabled());
    QVERIFY(Module1::e->backing());
    QVERIFY(!fw::quitRequested());

    // Quit: the heart leaves the tray, then the main window closes and quits.
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(click(place.center()));
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QVERIFY(click(entryCentre(menu, 1)));
    QTRY_VERIFY(fw::quitRequested());
    QVERIFY(!Module1::e->backing());
    QTRY_COMPARE(redPixels(support::Desktop::screenshot(), kTrayBand), 0);
}

void TrayTest::quitFromTheTrayEndsTheProgram()
{
    support::Desktop program;
    QVERIFY(program.startProgram());
    if (qEnvironmentVariable("TORVANE_SESSION_AUDIO") == QLatin1String("no")) {
        // Without sound the program says so first; start-up goes on once that is answered.
        const quint32 box = support::Desktop::findWindow(QStringLiteral("Torvane"));
        QVERIFY(box);
        QVERIFY(support::Desktop::xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"),
            QString::number(box), QStringLiteral("key"), QStringLiteral("Return") }));
    }
    // Find the heart on the screen, as a user would.
    QRect heart;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&heart] {
            const QImage shot = support::Desktop::screenshot();
            heart = QRect();
            for (int y = kTrayBand.top(); y <= kTrayBand.bottom(); ++y)
                for (int x = kTrayBand.left(); x <= kTrayBand.right(); ++x)
                    if (isHeartRed(shot.pixel(x, y)))
                        heart |= QRect(x, y, 1, 1);
            return heart.width() > 8 && heart.height() > 8;
        }(),
        10000);
    // Whatever start-up wrote, the preferences file is written again on the way out.
    QFile::remove(program.dataPath() + QStringLiteral("/torvane.txt"));
    const int before = visibleProgramWindows();
    QVERIFY(click(heart.center()));
    // The menu holds the keyboard while it is open; Up wraps round to the last entry.
    QTRY_VERIFY(visibleProgramWindows() > before);
    QVERIFY(support::Desktop::xdotool({ QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return") }));
    QCOMPARE(program.waitForExit(), 0);
    QVERIFY(!program.readData(QStringLiteral("torvane.txt")).isEmpty());
    QTRY_COMPARE(redPixels(support::Desktop::screenshot(), kTrayBand), 0);
}

QTEST_MAIN(TrayTest)
#include "tst_tray.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The heart's menu as start-up builds it, and what its entries do. Offscreen there is no
// tray, so the entries are chosen through their actions; tests/e2e/tst_tray.cpp chooses
// them with the mouse in a real tray.
#include "core/Module1.h"
#include "core/MyCocoaMenuItemMBS.h"
#include "core/MyCocoaStatusItemMBS.h"
#include "core/Window1.h"
#include "framework/Application.h"
#include "framework/Timer.h"
#include "kit/NSMenuMBS.h"
#include "tests/support/Harness.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTest>

// Each test and data row runs the program in a support::Harness that init() starts afresh, so a
// changed tag or timer does not carry over. Triggering an entry's action runs its handler within
// the call, and the handler goes by the tag: 1 snoozes, 2 quits. The effects are then read from
// the recorded speech, the window's timers on the harness clock and the quit request.
class StatusMenuTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void startUpBuildsTheMenuWithoutATray();
    void snoozePutsTheCardAwayAndLeavesThePracticeAlone();
    void quitTakesTheHeartAwayThenClosesTheMainWindow();
    void otherTagsDoNothing_data();
    void otherTagsDoNothing();

private:
    std::unique_ptr<support::Harness> m_harness;
};

void StatusMenuTest::init()
{
    m_harness = std::make_unique<support::Harness>();
    m_harness->start();
    // Whatever start-up spoke is dropped, so that the tests count from zero.
    m_harness->speech->spoken.clear();
}

void StatusMenuTest::cleanup()
{
    // Destroys the old harness before init() builds the next. The assignment there would otherwise
    // construct the new one while the old was still alive.
    m_harness.reset();
}

void StatusMenuTest::startUpBuildsTheMenuWithoutATray()
{
    QVERIFY(Module1::e);
    // No tray offscreen: the item never appeared, and start-up went on to the main window.
    QVERIFY(!Module1::e->backing());
    QVERIFY(Window1()->isLive());
    QCOMPARE(Module1::e->Title(), QStringLiteral("\u2665"));
    QVERIFY(Module1::e->HighlightMode());
    QCOMPARE(Module1::e->Length(), -1.0F);

    // Slot 0 stays empty so that an entry's index equals its tag.
    QCOMPARE(Module1::items.size(), size_t(3));
    QVERIFY(!Module1::items[0]);
    QCOMPARE(Module1::items[1]->tag(), 1);
    QCOMPARE(Module1::items[2]->tag(), 2);
    QCOMPARE(Module1::items[1]->Title(), QStringLiteral("  Ask me again in 5 minutes"));
    QCOMPARE(Module1::items[2]->Title(), QStringLiteral("  Quit Torvane"));
    QVERIFY(Module1::items[1]->Enabled());
    QVERIFY(Module1::items[2]->Enabled());
    QVERIFY(Module1::items[1]->backing()->shortcut().isEmpty());

    QVERIFY(Module1::e->Menu());
    QCOMPARE(Module1::e->Menu()->Title(), QString());
    const QList<QAction*> entries = Module1::e->Menu()->backing()->actions();
    // Compares the actions themselves, so a separator or a third entry would fail too.
    QCOMPARE(entries, (QList<QAction*> { Module1::items[1]->backing(), Module1::items[2]->backing() }));
}

void StatusMenuTest::snoozePutsTheCardAwayAndLeavesThePracticeAlone()
{
    // The function Window1() hides the class of the same name, hence the class keyword.
    class Window1* window = Window1();
    Module1::TheText = QStringLiteral("One Club");
    window->NowRunning = true;
    window->IntervalTimer()->setMode(1);
    // Disabled beforehand, so that the check of Enabled() below shows the snooze switching it on
    // again.
    Module1::e->setEnabled(false);

    Module1::items[1]->backing()->trigger();
    QCOMPARE(m_harness->speech->spoken.size(), 1);
    // A single space with interrupt set cuts short what is being said without saying anything new.
    QCOMPARE(m_harness->speech->spoken.first().text, QStringLiteral(" "));
    QVERIFY(m_harness->speech->spoken.first().interrupt);
    QCOMPARE(window->SnoozeTimer()->Mode(), 1);
    QVERIFY(m_harness->clock.isArmed(window->SnoozeTimer()));
    // 5 minutes x 60 s x 1000 ms = 300000 ms, on the harness clock, so the test does not wait.
    QCOMPARE(m_harness->clock.dueIn(window->SnoozeTimer()), 300000);
    QVERIFY(Module1::e->Enabled());
    QCOMPARE(Module1::TheText, QStringLiteral("One Club"));
    QVERIFY(window->NowRunning);
    QCOMPARE(window->IntervalTimer()->Mode(), 1);
    QVERIFY(!fw::quitRequested());

    // Again while counting: single shot once more.
    m_harness->clock.advance(1000);
    Module1::items[1]->backing()->trigger();
    QCOMPARE(window->SnoozeTimer()->Mode(), 1);
    QCOMPARE(m_harness->speech->spoken.size(), 2);
}

void StatusMenuTest::quitTakesTheHeartAwayThenClosesTheMainWindow()
{
    QPointer<class Window1> window = Window1();
    // Removed first, so that finding the file below proves that this close wrote it.
    QFile::remove(m_harness->config.dataPath() + QStringLiteral("/torvane.txt"));

    Module1::items[2]->backing()->trigger();
    QVERIFY(!Module1::e->backing());
    QVERIFY(window);
    QVERIFY(!window->isLive());
    // The main window's own close: the preferences are saved and the program quits.
    QVERIFY(QFile::exists(m_harness->config.dataPath() + QStringLiteral("/torvane.txt")));
    QVERIFY(fw::quitRequested());
    QCOMPARE(fw::quitExitCode(), 0);
}

void StatusMenuTest::otherTagsDoNothing_data()
{
    QTest::addColumn<int>("tag");
    QTest::newRow("zero") << 0;
    QTest::newRow("three") << 3;
    QTest::newRow("negative") << -1;
}

void StatusMenuTest::otherTagsDoNothing()
{
    QFETCH(int, tag);
    // An item made here is in neither Module1::items nor the heart's menu, so its tag is all the
    // handler has to go by.
    MyCocoaMenuItemMBS item;
    item.CreateMenuItem(QStringLiteral("  Other"), QString());
    item.setTag(tag);
    item.backing()->trigger();
    QVERIFY(m_harness->speech->spoken.isEmpty());
    QCOMPARE(Window1()->SnoozeTimer()->Mode(), 0);
    QVERIFY(Window1()->isLive());
    QVERIFY(!fw::quitRequested());

    // Only the tag decides: the snooze entry retagged does nothing either.
    Module1::items[1]->setTag(tag);
    Module1::items[1]->backing()->trigger();
    QVERIFY(m_harness->speech->spoken.isEmpty());
    QCOMPARE(Window1()->SnoozeTimer()->Mode(), 0);
}

QTEST_MAIN(StatusMenuTest)
#include "tst_statusmenu.moc"

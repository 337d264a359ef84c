// SPDX-License-Identifier: GPL-3.0-or-later
// The status item, its menu and menu items where there is no tray (offscreen): the item
// never appears, and everything else still works.
#include "kit/NSMenuItemMBS.h"
#include "kit/NSMenuMBS.h"
#include "kit/NSStatusItemMBS.h"
#include "tests/support/RecordingStatusItem.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

using support::RecordingItem;
using support::RecordingStatusItem;

namespace {

// Action texts in menu order, exactly as stored, leading blanks included.
QStringList titles(const QMenu* menu)
{
    QStringList out;
    for (const QAction* action : menu->actions())
        out << action->text();
    return out;
}

} // namespace

class StatusItemTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void withoutTrayTheItemRunsOnWithoutAppearing();
    void menuKeepsItsItemsInOrder();
    void choosingAnEntryRaisesItsActionOnlyWhenEnabled();
    void keyEquivalent_data();
    void keyEquivalent();
    void itemsAndMenuMayGoInEitherOrder();
};

void StatusItemTest::withoutTrayTheItemRunsOnWithoutAppearing()
{
    // The rest depends on this: with a tray present, CreateMenu could succeed and backing() would
    // not have to be null.
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    RecordingStatusItem item;
    item.setTitle(QStringLiteral("\u2665"));
    item.setHighlightMode(true);
    // Creation fails without a tray, but the length passed here is still remembered and read back
    // below.
    QVERIFY(!item.CreateMenu(-1.0F));
    QVERIFY(!item.backing());

    // Everything set afterwards is kept and harmless.
    auto menu = std::make_shared<kit::NSMenuMBS>(QString());
    RecordingItem entry;
    entry.CreateMenuItem(QStringLiteral("  Entry"), QString());
    // The menu takes a plain pointer to an object on the stack and does not own it.
    menu->addItem(&entry);
    item.setMenu(menu);
    item.setEnabled(true);
    item.setTitle(QStringLiteral("x"));
    QCOMPARE(item.Title(), QStringLiteral("x"));
    QVERIFY(item.HighlightMode());
    QCOMPARE(item.Length(), -1.0F);
    QCOMPARE(item.Menu(), menu);
    QCOMPARE(titles(menu->backing()), QStringList { QStringLiteral("  Entry") });
    // Closing twice, on an item that never appeared, must be harmless.
    item.Close();
    item.Close();
    QVERIFY(!item.backing());
    // Both counters are added up so that one check shows that no setter and no Close raised an
    // action.
    QCOMPARE(item.actions + item.doubleActions, 0);
}

void StatusItemTest::menuKeepsItsItemsInOrder()
{
    kit::NSMenuMBS menu { QString() };
    QCOMPARE(menu.Title(), QString());
    RecordingItem first;
    RecordingItem second;
    first.CreateMenuItem(QStringLiteral("  Ask me again in 5 minutes"), QString());
    second.CreateMenuItem(QStringLiteral("  Quit Torvane"), QString());
    first.setTag(1);
    second.setTag(2);
    menu.addItem(&first);
    menu.addItem(&second);
    // A null item is ignored: the list below still has two entries.
    menu.addItem(nullptr);
    // Leading blanks are part of the title, not trimmed on the way into the menu.
    QCOMPARE(titles(menu.backing()),
        (QStringList { QStringLiteral("  Ask me again in 5 minutes"), QStringLiteral("  Quit Torvane") }));
    QCOMPARE(first.Title(), QStringLiteral("  Ask me again in 5 minutes"));
    QCOMPARE(first.tag(), 1);
    QCOMPARE(second.tag(), 2);
}

void StatusItemTest::choosingAnEntryRaisesItsActionOnlyWhenEnabled()
{
    kit::NSMenuMBS menu { QString() };
    RecordingItem first;
    RecordingItem second;
    first.CreateMenuItem(QStringLiteral("one"), QString());
    second.CreateMenuItem(QStringLiteral("two"), QString());
    menu.addItem(&first);
    menu.addItem(&second);

    // Triggering the action is what choosing the entry does. The first item's count stays 0, so an
    // action reaches its own item and not its neighbour.
    menu.backing()->actions().at(1)->trigger();
    QCOMPARE(first.actions, 0);
    QCOMPARE(second.actions, 1);

    second.setEnabled(false);
    QVERIFY(!second.Enabled());
    // QAction ignores trigger() while disabled, so the count stays at 1. This also shows that
    // setEnabled() reaches the action behind the item.
    second.backing()->trigger();
    QCOMPARE(second.actions, 1);
    second.setEnabled(true);
    second.backing()->trigger();
    QCOMPARE(second.actions, 2);
}

void StatusItemTest::keyEquivalent_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QKeySequence>("shortcut");
    // An empty key must give no shortcut at all, while a plain letter gets Ctrl added, so "q"
    // becomes Ctrl+Q.
    QTest::newRow("none") << QString() << QKeySequence();
    QTest::newRow("letter") << QStringLiteral("q") << QKeySequence(Qt::CTRL | Qt::Key_Q);
}

void StatusItemTest::keyEquivalent()
{
    QFETCH(QString, key);
    QFETCH(QKeySequence, shortcut);
    RecordingItem item;
    item.CreateMenuItem(QStringLiteral("entry"), key);
    QCOMPARE(item.backing()->shortcut(), shortcut);
}

void StatusItemTest::itemsAndMenuMayGoInEitherOrder()
{
    // Held by pointer so that the menu can be destroyed below while an item is still in it.
    auto menu = std::make_unique<kit::NSMenuMBS>(QString());
    {
        RecordingItem gone;
        gone.CreateMenuItem(QStringLiteral("gone"), QString());
        menu->addItem(&gone);
        // Makes sure the item was really in the menu, so that the empty list after the block is
        // due to its destruction.
        QCOMPARE(menu->backing()->actions().size(), 1);
    }
    // A destroyed item leaves the menu instead of dangling in it.
    QVERIFY(menu->backing()->actions().isEmpty());

    RecordingItem stays;
    stays.CreateMenuItem(QStringLiteral("stays"), QString());
    menu->addItem(&stays);
    // Now the menu goes first. The item's action has to survive it and still raise the item's own
    // action, so the menu must not delete the actions it shows.
    menu.reset();
    stays.backing()->trigger();
    QCOMPARE(stays.actions, 1);
}

QTEST_MAIN(StatusItemTest)
#include "tst_statusitem.moc"

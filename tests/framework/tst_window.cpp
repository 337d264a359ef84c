// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Application.h"
#include "framework/Control.h"
#include "framework/Keyboard.h"
#include "framework/MenuItem.h"
#include "framework/Runtime.h"
#include "framework/Timer.h"
#include "framework/Window.h"
#include "tests/support/ManualClock.h"

#include <QAction>
#include <QApplication>
#include <QApplicationStateChangeEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

namespace {

// Exercises windows, controls, menus, keys and timers, mostly by what their handlers write to this
// one shared list. testWindow() supplies the window under test and opens it when none is live,
// which by itself logs two entries; tests that look at later events therefore skip those two. The
// application and its menu bar are made once and serve every test, while the list, the key state
// and the windows are reset around each one.
QStringList g_log;

// A control around a plain line edit, which gives the tests something that can take focus and
// text.
class FieldControl : public fw::Control
{
public:
    FieldControl(fw::Window* owner, const QString& name)
        : fw::Control(owner, name)
    {
        setWidget(new QLineEdit());
    }
};

class TestWindow;
QPointer<TestWindow> g_slot;
// Declared ahead of the class because Event_Open() calls it, and defined after the class because
// it needs the complete type.
TestWindow* testWindow();

class TestWindow : public fw::Window
{
public:
    FieldControl* field = nullptr;
    // What testWindow() returned while this window was still opening.
    TestWindow* seenDuringOpen = nullptr;
    // What Event_KeyDown() returns: true keeps the key from the focused widget, false lets it
    // through.
    bool keyResult = true;

protected:
    void Layout() override
    {
        setTitle(QStringLiteral("Test"));
        setWidth(200);
        setHeight(100);
        setMenuBarVisible(true);
    }
    void CreateControls() override
    {
        field = new FieldControl(this, QStringLiteral("Field"));
        field->setBounds(10, 10, 100, 22);
        connect(field, &fw::Control::Open, this, [] { g_log << QStringLiteral("field.open"); });
        auto* hidden = new FieldControl(this, QStringLiteral("Hidden"));
        // Starts at x = 320 in a window 200 wide, so it lies wholly outside the content.
        hidden->setBounds(320, 10, 100, 22);
    }
    void AddMenuHandlers() override
    {
        _AddMenuHandler(QStringLiteral("Both"), [] {
            g_log << QStringLiteral("window.both");
            return true;
        });
    }
    void Event_Open() override
    {
        g_log << QStringLiteral("window.open");
        // Asking for the window from its own open handler must find this one; making another would
        // open it, ask again and not end.
        seenDuringOpen = testWindow();
    }
    void Event_Close() override { g_log << QStringLiteral("window.close"); }
    bool Event_KeyDown(const QString& key) override
    {
        g_log << QStringLiteral("key:") + key;
        return keyResult;
    }
};

TestWindow* testWindow()
{
    // Gives the window in the slot while it is live, and otherwise a new one.
    return fw::liveWindow(g_slot);
}

} // namespace

class WindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void getterMakesOneLiveWindow();
    void closedWindowIsNotLive();
    void controlOutsideContentIsNotShown();
    void menuDispatchTriesWindowThenApplication();
    void keyDownSeesKeysOfFocusedChild();
    void keyStateFollowsPressAndRelease();
    void keyStateClearedWhenTheProgramLosesFocus();
    void timersOnTheManualClock();

private:
    std::unique_ptr<fw::Application> m_app;
    std::unique_ptr<fw::MenuBar> m_bar;
};

void WindowTest::initTestCase()
{
    fw::RuntimeInitExternalClasses();
    m_app = std::make_unique<fw::Application>();
    m_bar = std::make_unique<fw::MenuBar>();
    auto* menu = new fw::MenuItem;
    menu->setName(QStringLiteral("M"));
    menu->setText(QStringLiteral("&M"));
    m_bar->Append(menu);
    // Three cases for the dispatch test: "Both" has a handler in the window and in the
    // application, "AppOnly" in the application alone, and "Nobody" has none.
    for (const char* name : { "Both", "AppOnly", "Nobody" }) {
        auto* item = new fw::MenuItem;
        item->setName(QString::fromLatin1(name));
        item->setText(QString::fromLatin1(name));
        menu->Append(item);
    }
    // The application gets a bare pointer; m_bar stays the owner.
    m_app->setMenuBar(m_bar.get());
    m_app->_AddMenuHandler(QStringLiteral("Both"), [] {
        g_log << QStringLiteral("app.both");
        return true;
    });
    m_app->_AddMenuHandler(QStringLiteral("AppOnly"), [] {
        g_log << QStringLiteral("app.only");
        return false;
    });
}

void WindowTest::init()
{
    // The list and the key state are global, so whatever the last test left has to go before the
    // next one starts.
    g_log.clear();
    fw::Keyboard::clear();
}

void WindowTest::cleanup()
{
    // Without this the next testWindow() could return the last test's window, with its changed
    // fields and no open events.
    fw::destroyAllWindows();
}

void WindowTest::getterMakesOneLiveWindow()
{
    TestWindow* w = testWindow();
    QCOMPARE(testWindow(), w);
    QCOMPARE(w->seenDuringOpen, w);
    // The control's Open comes before the window's, so a window's open handler finds its controls
    // already open.
    QCOMPARE(g_log, (QStringList { "field.open", "window.open" }));
    QVERIFY(w->widget()->isVisible());
    // The content has the full size set in Layout(), even though a menu bar is shown as well.
    QCOMPARE(w->contentWidget()->size(), QSize(200, 100));
}

void WindowTest::closedWindowIsNotLive()
{
    TestWindow* first = testWindow();
    first->Close();
    // The close handler has run by the time Close() returns.
    QCOMPARE(g_log.last(), QStringLiteral("window.close"));
    TestWindow* second = testWindow();
    QVERIFY(second != first);
    QVERIFY(second->isLive());
}

void WindowTest::controlOutsideContentIsNotShown()
{
    TestWindow* w = testWindow();
    QVERIFY(w->field->widget()->isVisible());
    QVERIFY(!w->control(QStringLiteral("Hidden"))->widget()->isVisible());
    // Visible() reports the control's own setting, which stays true; it is the widget that is not
    // shown, because of where it lies.
    QVERIFY(w->control(QStringLiteral("Hidden"))->Visible());
}

void WindowTest::menuDispatchTriesWindowThenApplication()
{
    TestWindow* w = testWindow();
    // The menu item's name is the object name of its QAction, which is how it is found here.
    auto trigger = [w](const char* name) { w->widget()->findChild<QAction*>(QString::fromLatin1(name))->trigger(); };
    trigger("Both");
    trigger("AppOnly");
    trigger("Nobody");
    // mid(2) skips field.open and window.open. The window's handler returned true for "Both", so
    // app.both is not logged, and "Nobody" adds nothing.
    QCOMPARE(g_log.mid(2), (QStringList { "window.both", "app.only" }));
    QVERIFY(w->widget()->findChild<QMenuBar*>());
}

void WindowTest::keyDownSeesKeysOfFocusedChild()
{
    TestWindow* w = testWindow();
    w->widget()->activateWindow();
    w->field->SetFocus();
    auto* edit = static_cast<QLineEdit*>(w->field->widget());
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_Right);
    // The handler sees characters, not Qt key codes: A without shift is "a", and the right arrow
    // is character 29.
    QCOMPARE(g_log.mid(2), (QStringList { "key:a", QStringLiteral("key:") + QChar(29) }));
    // The handler returned true, so the letter did not reach the line edit.
    QCOMPARE(edit->text(), QString());
    w->keyResult = false;
    QTest::keyClick(edit, Qt::Key_B);
    QCOMPARE(edit->text(), QStringLiteral("b"));
}

void WindowTest::keyStateFollowsPressAndRelease()
{
    TestWindow* w = testWindow();
    w->field->SetFocus();
    QWidget* edit = w->field->widget();
    QTest::keyPress(edit, Qt::Key_Left);
    // AsyncKeyDown() takes the framework's own key numbers: 123 is the left arrow, 124 the right
    // and 125 the down arrow.
    QVERIFY(fw::Keyboard::AsyncKeyDown(123));
    QTest::keyPress(edit, Qt::Key_Down);
    QVERIFY(fw::Keyboard::AsyncKeyDown(125));
    QTest::keyRelease(edit, Qt::Key_Left);
    QVERIFY(!fw::Keyboard::AsyncKeyDown(123));
    // Keys are tracked one by one; letting go of the left arrow leaves the down arrow held.
    QVERIFY(fw::Keyboard::AsyncKeyDown(125));
    QTest::keyRelease(edit, Qt::Key_Down);
    QVERIFY(!fw::Keyboard::AsyncKeyDown(125));
}

void WindowTest::keyStateClearedWhenTheProgramLosesFocus()
{
    TestWindow* w = testWindow();
    w->field->SetFocus();
    QWidget* edit = w->field->widget();
    QTest::keyPress(edit, Qt::Key_Left);
    QVERIFY(fw::Keyboard::AsyncKeyDown(123));

    // Focus goes to another program, which gets the left arrow's release. The offscreen
    // platform cannot lose focus, so the events Qt sends then are sent here.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &inactive);
    QVERIFY(!fw::Keyboard::AsyncKeyDown(123));

    // Back in the program, a right arrow is a right arrow alone.
    QTest::keyPress(edit, Qt::Key_Right);
    QVERIFY(fw::Keyboard::AsyncKeyDown(124));
    QVERIFY(!fw::Keyboard::AsyncKeyDown(123));
    QTest::keyRelease(edit, Qt::Key_Right);
    QVERIFY(!fw::Keyboard::AsyncKeyDown(124));
}

void WindowTest::timersOnTheManualClock()
{
    // Made before the timer, so that the timer runs on this clock, and destroyed after it.
    support::ManualClock clock;
    fw::Timer timer;
    int fired = 0;
    connect(&timer, &fw::Timer::Action, this, [&] { ++fired; });
    timer.setPeriod(300000);
    // Mode 1 fires once: nothing at 299999 ms, one at 300000, and the timer then puts its own mode
    // back to 0, so a further 600000 ms add nothing.
    timer.setMode(1);
    clock.advance(299999);
    QCOMPARE(fired, 0);
    clock.advance(1);
    QCOMPARE(fired, 1);
    QCOMPARE(timer.Mode(), 0);
    clock.advance(600000);
    QCOMPARE(fired, 1);

    timer.setPeriod(1000);
    timer.setMode(2);
    clock.advance(3500);
    // Mode 2 repeats. In 3500 ms it fires at 1000, 2000 and 3000, and those three join the one
    // from before.
    QCOMPARE(fired, 4);
    timer.setMode(0);
    clock.advance(5000);
    QCOMPARE(fired, 4);
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"

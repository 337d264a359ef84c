// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Module1.h"
#include "core/MyCocoaMenuItemMBS.h"
#include "core/MyOverlayWindowMBS.h"
#include "core/Window1.h"
#include "core/_x_Laser.h"
#include "core/prefModule.h"
#include "framework/CheckBox.h"
#include "framework/GroupBox.h"
#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/RadioButton.h"
#include "framework/Slider.h"
#include "framework/TextField.h"
#include "tests/support/Harness.h"

#include <QTest>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <numeric>

namespace {

// Must equal #ThisInterval in the preferences that init() writes: the tests advance the clock by
// this much to bring the next card.
constexpr int kInterval = 6000;

// Module1::w may be empty, which counts as not shown.
bool overlayShown()
{
    return Module1::w && Module1::w->isShown();
}

// Sends a whole keystroke, press and release, to the widget of TestSelected. A test that needs one
// key still down while another arrives has to send the events itself, as
// heldLeftArrowWinsOverOtherKeys does.
void press(Qt::Key key)
{
    QWidget* target = Window1()->TestSelected()->widget();
    QTest::keyPress(target, key);
    QTest::keyRelease(target, key);
}

// Runs the action of the second entry of Module1::items directly, without opening a menu. The
// tests that use it rely on this position in the list.
void snooze()
{
    Module1::items.at(1)->Event_Action(QVariant());
}

} // namespace

// Each test drives the real window through its buttons and keys, then reads the outcome from
// Window1, Module1 and the harness. Time passes only through h->clock.advance(), so waits of
// minutes take no real time and can be checked to the millisecond. Speech, sounds and dialogs are
// recorded in h and compared as lists.
class PracticeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void transitions_data();
    void transitions();
    void snoozeInEveryStateBringsTheSameTextBack_data();
    void snoozeInEveryStateBringsTheSameTextBack();
    void startWhileWaitingStillGetsTheNextCard();
    void positionsRunOneToNThenOne();
    void oneCardRepeatsAndFlashesShuffle();
    void newPassIsReshuffledOrInFileOrder();
    void startNeedsASelectedTest();
    void startRefusesATestWithoutCards();
    void leftArrowWithoutAChannelSkipsThePause();
    void refusedPauseSaysSo();
    void laserOnlyAtNewQuestions();
    void missingLaserPlaysNothing();
    void seeModeSpeaksNothing();
    void stopSwitchesThePendingTimersOff();
    void heldLeftArrowWinsOverOtherKeys();

private:
    void startPractice();
    void enterState(const QString& state);
    std::unique_ptr<support::Harness> h;
};

// The files are written before h->start() so that the start finds them. List rows are used by
// number in the tests: 0 Bridge Bids, 1 Three, 2 One, 3 Empty. A change in the order of the index
// changes which test each of them runs.
void PracticeTest::init()
{
    h = std::make_unique<support::Harness>();
    h->config.writeData(QStringLiteral("testindex.txt"), "Bridge Bids\nThree\nOne\nEmpty\n");
    h->config.writeData(QStringLiteral("Three.txt"), "q1\ta1\nq2\ta2\nq3\ta3\n");
    h->config.writeData(QStringLiteral("One.txt"), "only\tanswer\n");
    h->config.writeData(QStringLiteral("Empty.txt"), "\n");
    // Shuffle is off so that the cards come as q1, q2, q3 and the texts can be predicted; the
    // laser and See/Hear mode are on so that sounds and speech can be checked.
    h->config.writeData(QStringLiteral("torvane.txt"),
        "#Window1Position 100,100\n#MyMode SeeHear\n#SpeakingRate 162\n#ThisInterval 6000\n"
        "#MyLaser True\n#MyShuffle False\n");
    h->start();
    // Three is the selected test unless a test picks another row.
    Window1()->Tests()->setListIndex(1);
}

// The harness goes before the next init() makes a new one. Left to the assignment there, the new
// harness would be built while the old one was still alive.
void PracticeTest::cleanup()
{
    h.reset();
}

void PracticeTest::startPractice()
{
    Window1()->MyStart()->Push();
}

// Brings the practice into one of the states of a practice.
void PracticeTest::enterState(const QString& state)
{
    // Idle is reached through a started and stopped practice, not a fresh window, which is why the
    // idle rows of transitions_data() still expect q1 as the text.
    if (state == QLatin1String("idle")) {
        startPractice();
        Window1()->MyStop()->Push();
        return;
    }
    startPractice();
    if (state == QLatin1String("question"))
        return;
    // The answer is on the overlay but its one-second hold has not run out, because the clock is
    // not moved. The state "answer" is the same point after that second.
    if (state == QLatin1String("answer_held")) {
        press(Qt::Key_Right);
    } else if (state == QLatin1String("answer")) {
        press(Qt::Key_Right);
        h->clock.advance(1000);
    } else if (state == QLatin1String("waiting")) {
        press(Qt::Key_Down);
    }
}

// Each row names a state for enterState(), an event for transitions(), and what must hold
// afterwards. The last column does double duty: an empty position also means that the window's
// controls must be unlocked.
void PracticeTest::transitions_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("count");

    // state, event -> NowRunning, overlay shown, text on the overlay, position shown
    QTest::newRow("idle_start") << "idle"
                                << "start" << true << true << "q1"
                                << "1";
    QTest::newRow("idle_left") << "idle"
                               << "left" << false << false << "q1"
                               << "";
    QTest::newRow("idle_right") << "idle"
                                << "right" << false << false << "q1"
                                << "";
    QTest::newRow("idle_down") << "idle"
                               << "down" << false << false << "q1"
                               << "";
    QTest::newRow("idle_stop") << "idle"
                               << "stop" << false << false << "q1"
                               << "";

    QTest::newRow("question_left") << "question"
                                   << "left" << true << true << "q1"
                                   << "1";
    // NowRunning drops to false as the answer appears and comes back only after a second, as the
    // row answer_held_wait_fires shows.
    QTest::newRow("question_right") << "question"
                                    << "right" << false << true << "a1"
                                    << "1";
    // The overlay goes at once, but the text stays q1 until the interval ends and brings q2.
    QTest::newRow("question_down") << "question"
                                   << "down" << false << false << "q1"
                                   << "1";
    QTest::newRow("question_other_key") << "question"
                                        << "up" << true << true << "q1"
                                        << "1";
    QTest::newRow("question_stop") << "question"
                                   << "stop" << false << false << "q1"
                                   << "";
    QTest::newRow("question_start") << "question"
                                    << "start" << true << true << "q1"
                                    << "1";
    QTest::newRow("question_wait_second") << "question"
                                          << "second" << true << true << "q1"
                                          << "1";

    // While the answer is held, the arrow keys change nothing: this row and the next two expect
    // exactly the state they began with. Only the passing second or Stop moves on.
    QTest::newRow("answer_held_left") << "answer_held"
                                      << "left" << false << true << "a1"
                                      << "1";
    QTest::newRow("answer_held_right") << "answer_held"
                                       << "right" << false << true << "a1"
                                       << "1";
    QTest::newRow("answer_held_down") << "answer_held"
                                      << "down" << false << true << "a1"
                                      << "1";
    QTest::newRow("answer_held_wait_fires") << "answer_held"
                                            << "second" << true << true << "a1"
                                            << "1";
    QTest::newRow("answer_held_stop") << "answer_held"
                                      << "stop" << false << false << "a1"
                                      << "";

    // The left arrow goes back from the answer to its own question, so the position stays 1.
    QTest::newRow("answer_left") << "answer"
                                 << "left" << true << true << "q1"
                                 << "1";
    QTest::newRow("answer_right") << "answer"
                                  << "right" << false << true << "a1"
                                  << "1";
    QTest::newRow("answer_down") << "answer"
                                 << "down" << false << false << "a1"
                                 << "1";
    QTest::newRow("answer_stop") << "answer"
                                 << "stop" << false << false << "a1"
                                 << "";

    QTest::newRow("waiting_left") << "waiting"
                                  << "left" << false << false << "q1"
                                  << "1";
    QTest::newRow("waiting_right") << "waiting"
                                   << "right" << false << false << "q1"
                                   << "1";
    QTest::newRow("waiting_interval") << "waiting"
                                      << "interval" << true << true << "q2"
                                      << "2";
    // Start during the wait shows the first card again at once; what becomes of the running
    // interval is checked in startWhileWaitingStillGetsTheNextCard().
    QTest::newRow("waiting_start") << "waiting"
                                   << "start" << true << true << "q1"
                                   << "1";
    // Two full intervals pass after Stop and no card appears, so Stop must have switched the
    // interval off.
    QTest::newRow("waiting_stop_then_interval") << "waiting"
                                                << "stop_interval" << false << false << "q1"
                                                << "";
}

void PracticeTest::transitions()
{
    QFETCH(QString, state);
    QFETCH(QString, event);
    QFETCH(bool, running);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(QString, count);

    enterState(state);
    // Drops what enterState() caused to be spoken, so that only the event's own speech is
    // compared.
    h->speech->spoken.clear();
    if (event == QLatin1String("start"))
        startPractice();
    else if (event == QLatin1String("stop"))
        Window1()->MyStop()->Push();
    else if (event == QLatin1String("left"))
        press(Qt::Key_Left);
    else if (event == QLatin1String("right"))
        press(Qt::Key_Right);
    else if (event == QLatin1String("down"))
        press(Qt::Key_Down);
    else if (event == QLatin1String("up"))
        press(Qt::Key_Up);
    else if (event == QLatin1String("second"))
        h->clock.advance(1000);
    else if (event == QLatin1String("interval"))
        h->clock.advance(kInterval);
    else if (event == QLatin1String("stop_interval")) {
        Window1()->MyStop()->Push();
        h->clock.advance(kInterval * 2);
    }

    QCOMPARE(Window1()->NowRunning, running);
    QCOMPARE(overlayShown(), shown);
    QCOMPARE(Module1::TheText, text);
    QCOMPARE(Window1()->QCount()->Text(), count);
    // Locking follows the practice, not NowRunning: in the held answer and in the wait NowRunning
    // is false, yet the position is shown and the controls stay locked.
    const bool locked = !count.isEmpty();
    QCOMPARE(Window1()->Tests()->Enabled(), !locked);
    QCOMPARE(Window1()->GroupBox1()->Enabled(), !locked);
    QCOMPARE(Window1()->LaserSound()->Enabled(), !locked);
    QCOMPARE(Window1()->Shuffle()->Enabled(), !locked);
    QCOMPARE(Window1()->MyStop()->Default(), locked);
    QCOMPARE(Window1()->MyStart()->Default(), !locked);

    // What is spoken in See/Hear mode: the text presented, after a cut where speech is cut
    // off first (right and down arrows, Stop).
    QStringList spoken;
    for (const auto& u : h->speech->spoken) {
        QVERIFY(u.interrupt);
        spoken << u.text;
    }
    // Stays empty for the combinations not named below, such as arrows in idle, during the held
    // answer or in the wait: there, nothing at all may be spoken. A single blank is the cut that
    // silences earlier speech.
    QStringList expected;
    if (event == QLatin1String("right") && (state == QLatin1String("question") || state == QLatin1String("answer")))
        expected = { " ", "a1" };
    else if (event == QLatin1String("left") && (state == QLatin1String("question") || state == QLatin1String("answer")))
        expected = { "q1" };
    else if (event == QLatin1String("down") && (state == QLatin1String("question") || state == QLatin1String("answer")))
        expected = { " " };
    else if (event == QLatin1String("start"))
        expected = { "q1" };
    else if (event == QLatin1String("interval"))
        expected = { "q2" };
    else if (event == QLatin1String("stop") || event == QLatin1String("stop_interval"))
        expected = { " " };
    QCOMPARE(spoken, expected);
}

// The running column is the value after the snooze has ended. For answer_held it is true because
// the one-second hold runs out during the snooze; idle stays false, since a snooze must not start
// a practice.
void PracticeTest::snoozeInEveryStateBringsTheSameTextBack_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("running");
    QTest::newRow("question") << "question" << true;
    QTest::newRow("answer_held") << "answer_held" << true;
    QTest::newRow("answer") << "answer" << true;
    QTest::newRow("idle") << "idle" << false;
}

void PracticeTest::snoozeInEveryStateBringsTheSameTextBack()
{
    QFETCH(QString, state);
    QFETCH(bool, running);
    enterState(state);
    const QString text = Module1::TheText;
    h->speech->spoken.clear();
    h->sound.played.clear();
    snooze();
    QVERIFY(!overlayShown());
    QCOMPARE(Window1()->SnoozeTimer()->Mode(), 1);
    QCOMPARE(h->speech->spoken.size(), 1);
    QCOMPARE(h->speech->spoken.at(0).text, QStringLiteral(" "));
    // The snooze lasts 300000 ms, five minutes. Stopping one millisecond short and then adding it
    // pins the exact moment of return.
    h->clock.advance(299999);
    QVERIFY(!overlayShown());
    h->clock.advance(1);
    QVERIFY(overlayShown());
    QCOMPARE(Module1::TheText, text);
    // Still only the blank from the start of the snooze: the text comes back without being spoken
    // again, and without the laser.
    QCOMPARE(h->speech->spoken.size(), 1);
    QVERIFY(h->sound.played.isEmpty());
    QCOMPARE(Window1()->NowRunning, running);
}

// Start during the wait does not restart the interval. The two halves of 3000 ms add up to the
// 6000 counted from the down arrow, so the second card arrives 3000 ms after Start.
void PracticeTest::startWhileWaitingStillGetsTheNextCard()
{
    enterState(QStringLiteral("waiting"));
    h->clock.advance(kInterval / 2);
    startPractice();
    QCOMPARE(Window1()->QCount()->Text(), QStringLiteral("1"));
    h->clock.advance(kInterval / 2);
    QCOMPARE(Window1()->QCount()->Text(), QStringLiteral("2"));
    QCOMPARE(Module1::TheText, QStringLiteral("q2"));
}

void PracticeTest::positionsRunOneToNThenOne()
{
    startPractice();
    QStringList seen { Window1()->QCount()->Text() };
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Down);
        h->clock.advance(kInterval);
        seen << Window1()->QCount()->Text();
    }
    // Three cards and four steps: the fourth position is 1 again because a new pass has begun.
    QCOMPARE(seen, (QStringList { "1", "2", "3", "1", "2" }));
    QVERIFY(!Window1()->ShuffleSign()->Visible());
}

// With one card, each step begins a new pass, so both rounds must show the same card at position 1
// and flash the shuffle sign. The sign has to be gone a second later.
void PracticeTest::oneCardRepeatsAndFlashesShuffle()
{
    Window1()->Shuffle()->setValue(true);
    Window1()->Tests()->setListIndex(2);
    startPractice();
    for (int i = 0; i < 2; ++i) {
        press(Qt::Key_Down);
        h->clock.advance(kInterval);
        QCOMPARE(Module1::TheText, QStringLiteral("only"));
        QCOMPARE(Window1()->QCount()->Text(), QStringLiteral("1"));
        QVERIFY(Window1()->ShuffleSign()->Visible());
        h->clock.advance(1000);
        QVERIFY(!Window1()->ShuffleSign()->Visible());
    }
}

void PracticeTest::newPassIsReshuffledOrInFileOrder()
{
    Window1()->Tests()->setListIndex(0);
    startPractice();
    // The start shows card 1, 49 steps reach card 50, and the 50th step begins the second pass.
    // The order compared below is therefore that of a new pass, not of the first one.
    for (int i = 0; i < 50; ++i) {
        press(Qt::Key_Down);
        h->clock.advance(kInterval);
    }
    QList<int32_t> fileOrder(50);
    std::iota(fileOrder.begin(), fileOrder.end(), 0);
    QCOMPARE(Module1::PointerArray, fileOrder);

    Window1()->MyStop()->Push();
    Window1()->Shuffle()->setValue(true);
    startPractice();
    for (int i = 0; i < 50; ++i) {
        press(Qt::Key_Down);
        h->clock.advance(kInterval);
    }
    // A random order of 50 cards matches the file order once in 50! cases, so this does not fail
    // by chance. The sorted comparison then proves that no card was lost or doubled.
    QVERIFY(Module1::PointerArray != fileOrder);
    QList<int32_t> sorted = Module1::PointerArray;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, fileOrder);
}

void PracticeTest::startNeedsASelectedTest()
{
    Window1()->Tests()->setListIndex(-1);
    startPractice();
    QCOMPARE(h->dialogs.texts, QStringList { QStringLiteral("First, click on a Test!") });
    QVERIFY(!Window1()->NowRunning);
    // A refused start must leave the list usable, or the user could not follow the message and
    // pick a test.
    QVERIFY(Window1()->Tests()->Enabled());
}

void PracticeTest::startRefusesATestWithoutCards()
{
    Window1()->Tests()->setListIndex(3);
    startPractice();
    QCOMPARE(h->dialogs.texts.size(), 1);
    QVERIFY(!Window1()->NowRunning);
    QVERIFY(Window1()->QCount()->Text().isEmpty());
    // Neither a key nor a full interval may bring up a text after the refusal, which would show a
    // practice half started.
    press(Qt::Key_Right);
    h->clock.advance(kInterval);
    QVERIFY(Module1::TheText.isEmpty());
}

// With Module1::sc empty the left arrow still brings the question back, but asks for no pause and
// shows no message. This differs from a pause that is asked for and refused, covered by
// refusedPauseSaysSo().
void PracticeTest::leftArrowWithoutAChannelSkipsThePause()
{
    Module1::sc.reset();
    startPractice();
    press(Qt::Key_Right);
    h->clock.advance(1000);
    press(Qt::Key_Left);
    QCOMPARE(h->speech->pauseRequests, 0);
    QCOMPARE(Module1::TheText, QStringLiteral("q1"));
    QVERIFY(h->dialogs.texts.isEmpty());
}

void PracticeTest::refusedPauseSaysSo()
{
    // The speech double turns down the pause. The user gets a message, but the question is
    // presented and the practice goes on.
    h->speech->acceptPause = false;
    startPractice();
    press(Qt::Key_Left);
    QCOMPARE(h->dialogs.texts, QStringList { QStringLiteral("Can't Pause End of Word.") });
    QCOMPARE(Module1::TheText, QStringLiteral("q1"));
    QVERIFY(Window1()->NowRunning);
}

void PracticeTest::laserOnlyAtNewQuestions()
{
    startPractice();
    QCOMPARE(h->sound.played.size(), 1);
    QVERIFY(h->sound.played.at(0).endsWith(QStringLiteral("Resources/Laser.wav")));
    // Going to the answer, back to the same question and into the wait adds no sound: the count
    // stays 1 until the next card arrives.
    press(Qt::Key_Right);
    h->clock.advance(1000);
    press(Qt::Key_Left);
    press(Qt::Key_Down);
    QCOMPARE(h->sound.played.size(), 1);
    h->clock.advance(kInterval);
    QCOMPARE(h->sound.played.size(), 2);
    Window1()->MyStop()->Push();
    Window1()->LaserSound()->setValue(false);
    startPractice();
    QCOMPARE(h->sound.played.size(), 2);
}

void PracticeTest::missingLaserPlaysNothing()
{
    // Both lines are needed: the sound counts as loaded, yet there is none. The practice must
    // still start and show its first question.
    _x_Laser::loaded = true;
    _x_Laser::permaSound.reset();
    startPractice();
    QVERIFY(h->sound.played.isEmpty());
    QCOMPARE(Module1::TheText, QStringLiteral("q1"));
}

void PracticeTest::seeModeSpeaksNothing()
{
    Window1()->MySee()->setValue(true);
    h->speech->spoken.clear();
    startPractice();
    press(Qt::Key_Right);
    h->clock.advance(1000);
    press(Qt::Key_Left);
    // Blanks are allowed because they only cut speech off; a card's text here would mean that See
    // mode speaks.
    for (const auto& u : h->speech->spoken)
        QCOMPARE(u.text, QStringLiteral(" "));
    QCOMPARE(Module1::TheText, QStringLiteral("q1"));
}

void PracticeTest::stopSwitchesThePendingTimersOff()
{
    // Sets up two pending events before Stop: the end of the snooze, which would show the overlay,
    // and the end of the answer's hold, which would set NowRunning. Advancing 300000 ms passes
    // both due times.
    startPractice();
    snooze();
    press(Qt::Key_Right);
    Window1()->MyStop()->Push();
    h->clock.advance(300000);
    QVERIFY(!Window1()->NowRunning);
    QVERIFY(!overlayShown());
    // After Stop the down arrow must not start a wait either.
    press(Qt::Key_Down);
    QCOMPARE(Window1()->IntervalTimer()->Mode(), 0);
}

void PracticeTest::heldLeftArrowWinsOverOtherKeys()
{
    startPractice();
    press(Qt::Key_Right);
    h->clock.advance(1000);
    QWidget* target = Window1()->TestSelected()->widget();
    // The down arrow goes down and up while the left arrow is still held. Had it taken effect, the
    // overlay would be hidden and NowRunning false, as in the row answer_down.
    QTest::keyPress(target, Qt::Key_Left);
    QTest::keyPress(target, Qt::Key_Down);
    QTest::keyRelease(target, Qt::Key_Down);
    QTest::keyRelease(target, Qt::Key_Left);
    QCOMPARE(Module1::TheText, QStringLiteral("q1"));
    QVERIFY(Window1()->NowRunning);
    QVERIFY(overlayShown());
}

QTEST_MAIN(PracticeTest)
#include "tst_practice.moc"

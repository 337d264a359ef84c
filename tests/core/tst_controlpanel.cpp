// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Module1.h"
#include "core/Window1.h"
#include "core/prefModule.h"
#include "framework/CheckBox.h"
#include "framework/GroupBox.h"
#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/RadioButton.h"
#include "framework/Slider.h"
#include "framework/Text.h"
#include "framework/TextField.h"
#include "tests/support/Harness.h"

#include <QDir>
#include <QFile>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <numeric>

// Works the program's control window through its own controls and checks what arrives in the card
// lists, in the globals of Module1 and prefModule, and in the files of the data folder. Each case,
// and each row of a case with data, gets a fresh harness from init(), which cleanup() takes down.
// The index and the stored settings have to be written before start(), because the window takes
// them in when it opens. After that a case changes a selection or a value, and the handlers have
// done their work by the time the call returns.
class ControlPanelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void freshWindowHasItsControlsAsMade();
    void makingTheWindowRunsNoHandler();
    void listShowsTheIndexUpToItsFirstEmptyLine();
    void rowZeroIsAlwaysTheBuiltInTest();
    void otherRowsReadTheirFile();
    void missingFileGivesNoCards();
    void unsafeNamesAreNeverPaths_data();
    void unsafeNamesAreNeverPaths();
    void removingTheSelectionKeepsTheCards();
    void everyChangeStopsThePracticeFirst();
    void orderIsFileOrderOrAPermutation();
    void intervalLabelAndPeriod_data();
    void intervalLabelAndPeriod();
    void storedIntervalSetsThePeriodAtOpen();
    void aClickOnTheTrackGivesThatPointsValue_data();
    void aClickOnTheTrackGivesThatPointsValue();
    void settingsReachTheRecordAndTheFile();
    void windowOpensAtTheStoredPosition();
    void storedModeIsApplied_data();
    void storedModeIsApplied();
    void badTestFilesNeverCrash_data();
    void badTestFilesNeverCrash();

private:
    void writeIndex(const QByteArray& index);
    std::unique_ptr<support::Harness> h;
};

void ControlPanelTest::init()
{
    // Made but not started, so that a case can still write its files before it calls start().
    h = std::make_unique<support::Harness>();
}

void ControlPanelTest::cleanup()
{
    // Taken down here and not left to the next init(), where the new harness would be built while
    // the old one still existed.
    h.reset();
}

void ControlPanelTest::writeIndex(const QByteArray& index)
{
    h->config.writeData(QStringLiteral("testindex.txt"), index);
}

void ControlPanelTest::freshWindowHasItsControlsAsMade()
{
    h->start();
    // The word "class" is needed because the function Window1() hides the class of the same name.
    class Window1* w = Window1();
    // The built-in cards are loaded from the start, while Tests2 stays empty until a test is
    // selected.
    QCOMPARE(w->DefaultTest()->ListCount(), 50);
    QCOMPARE(w->Tests2()->ListCount(), 0);
    QVERIFY(!w->NowRunning);
    QVERIFY(w->QCount()->Text().isEmpty());
    QVERIFY(!w->ShuffleSign()->Visible());
    QVERIFY(w->MyStart()->Default());
    QVERIFY(!w->MyStop()->Default());
    for (fw::Timer* t : { w->WaitTimer(), w->SnoozeTimer(), w->IntervalTimer(), w->ShuffleTimer() })
        QCOMPARE(t->Mode(), 0);
    QCOMPARE(w->WaitTimer()->Period(), 1000);
    QCOMPARE(w->SnoozeTimer()->Period(), 300000);
    QCOMPARE(w->ShuffleTimer()->Period(), 1000);
    // With no interval stored, the window starts at one minute, and label and timer have to agree
    // on it.
    QCOMPARE(w->Speed()->Text(), QStringLiteral("1 Min"));
    QCOMPARE(w->IntervalTimer()->Period(), 60000);
    QVERIFY(w->TestSelected()->ReadOnly());
    QCOMPARE(w->TestSelected()->Alignment(), 2);
    // The scale under the interval slider, left to right.
    QList<fw::Label*> scale { w->StaticText15(), w->StaticText10(), w->StaticText11(), w->StaticText12(),
        w->StaticText13(), w->StaticText14(), w->StaticText9() };
    QStringList texts;
    // The labels share one height, and each has to stand to the right of the one before. The
    // numbers in their names do not follow that order: StaticText15 is the leftmost.
    for (int i = 0; i < scale.size(); ++i) {
        texts << scale[i]->Text();
        QCOMPARE(scale[i]->Top(), 207);
        if (i > 0)
            QVERIFY(scale[i]->Left() > scale[i - 1]->Left());
    }
    QCOMPARE(texts, (QStringList { "1", "5", "10", "15", "20", "25", "30" }));
    // The hidden lists never come into view and take no focus.
    for (fw::Control* c : { static_cast<fw::Control*>(w->Tests2()), static_cast<fw::Control*>(w->DefaultTest()),
             static_cast<fw::Control*>(w->StaticText2()), static_cast<fw::Control*>(w->StaticText3()) })
        QVERIFY2(!c->widget()->isVisible(), qPrintable(c->Name()));
    QCOMPARE(w->DefaultTest()->widget()->focusPolicy(), Qt::NoFocus);
}

void ControlPanelTest::makingTheWindowRunsNoHandler()
{
    h->start();
    // No handler ran for the initial values: the record still holds what was loaded.
    QCOMPARE(prefModule::MyMode, QStringLiteral("SeeHear"));
    QVERIFY(Window1()->SeeHear()->Value());
    QVERIFY(!Window1()->MySee()->Value());
    QVERIFY(Window1()->LaserSound()->Value());
    QVERIFY(Window1()->TestSelected()->Text().isEmpty());
}

void ControlPanelTest::listShowsTheIndexUpToItsFirstEmptyLine()
{
    writeIndex("Bridge Bids\nSpanish\n\nHidden\n");
    h->start();
    // The empty line ends the list, so only two of the three names arrive.
    QCOMPARE(Window1()->Tests()->ListCount(), 2);
    QCOMPARE(Window1()->Tests()->Cell(1, 0), QStringLiteral("Spanish"));
}

void ControlPanelTest::rowZeroIsAlwaysTheBuiltInTest()
{
    // The index gives row 0 another name, and the row still brings the 50 built-in cards. Its
    // position decides about the cards, while the name is only shown.
    writeIndex("Something Else\n");
    h->start();
    class Window1* w = Window1();
    w->Tests()->setListIndex(0);
    QCOMPARE(w->Tests2()->ListCount(), 50);
    QCOMPARE(w->Tests2()->Cell(0, 0),
        QStringLiteral("Your partner opens 2 Clubs. You have 0 High Card Points. What is your bid?"));
    QCOMPARE(
        w->Tests2()->Cell(49, 1), QStringLiteral("A Convention is a bidding strategy agreed between the partners."));
    // Holds the last index and not the number of cards: 49 for 50 cards, -1 for none.
    QCOMPARE(Module1::PointerCount, 49);
    QCOMPARE(w->TestSelected()->Text(), QStringLiteral("Something Else"));
    QCOMPARE(w->widget()->focusWidget(), w->TestSelected()->widget());
}

void ControlPanelTest::otherRowsReadTheirFile()
{
    writeIndex("Bridge Bids\nSpanish\n");
    // An ordinary card, one with a third field, one without a TAB and one without a question. The
    // third field is dropped and the missing parts become empty. The TAB at the start of the last
    // line keeps it from counting as an empty line.
    h->config.writeData(QStringLiteral("Spanish.txt"), "uno\tone\ndos\ttwo\textra\nsolo\n\tonly answer\n");
    h->start();
    class Window1* w = Window1();
    w->Tests()->setListIndex(1);
    QCOMPARE(w->Tests2()->ListCount(), 4);
    QCOMPARE(w->Tests2()->Cell(1, 0), QStringLiteral("dos"));
    QCOMPARE(w->Tests2()->Cell(1, 1), QStringLiteral("two"));
    QCOMPARE(w->Tests2()->Cell(2, 0), QStringLiteral("solo"));
    QCOMPARE(w->Tests2()->Cell(2, 1), QString());
    QCOMPARE(w->Tests2()->Cell(3, 0), QString());
    QCOMPARE(w->Tests2()->Cell(3, 1), QStringLiteral("only answer"));
    QCOMPARE(w->TestSelected()->Text(), QStringLiteral("Spanish"));
}

void ControlPanelTest::missingFileGivesNoCards()
{
    writeIndex("Bridge Bids\nGone\n");
    h->start();
    class Window1* w = Window1();
    // Fills the list first, so that the count of 0 below shows that selecting the missing test has
    // cleared it.
    w->Tests()->setListIndex(0);
    w->Tests()->setListIndex(1);
    QCOMPARE(w->Tests2()->ListCount(), 0);
    QCOMPARE(Module1::PointerCount, -1);
    QVERIFY(Module1::PointerArray.isEmpty());
    QCOMPARE(w->TestSelected()->Text(), QStringLiteral("Gone"));
}

void ControlPanelTest::unsafeNamesAreNeverPaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("bait");
    QTest::newRow("index") << "testindex"
                           << "";
    QTest::newRow("index_other_case") << "TestIndex"
                                      << "";
    // With ".txt" added this is the name of the preferences file except for the capital letter,
    // which does not count.
    QTest::newRow("preferences") << "Torvane"
                                 << "";
    QTest::newRow("parent") << ".."
                            << "";
    QTest::newRow("dot") << "."
                         << "";
    // The bait lies one level above the data folder, where the "../" in this name would lead.
    QTest::newRow("path") << "../outside"
                          << "outside.txt";
}

void ControlPanelTest::unsafeNamesAreNeverPaths()
{
    QFETCH(QString, name);
    QFETCH(QString, bait);
    // The name goes into row 1, because row 0 would show the built-in cards whatever it is called.
    writeIndex("Bridge Bids\n" + name.toUtf8() + "\n");
    // Gives the "preferences" row a real file. Where letter case is ignored, an empty list then
    // means that the name was refused, not that the file was missing.
    h->config.writeData(QStringLiteral("torvane.txt"), "#MyMode See\n");
    if (!bait.isEmpty()) {
        QFile outside(h->config.configPath() + QLatin1Char('/') + bait);
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("secret\tleak\n");
    }
    h->start();
    Window1()->Tests()->setListIndex(1);
    QCOMPARE(Window1()->Tests2()->ListCount(), 0);
    // The name is still shown as it stands in the index; only its cards are held back.
    QCOMPARE(Window1()->TestSelected()->Text(), name);
}

void ControlPanelTest::removingTheSelectionKeepsTheCards()
{
    h->start();
    class Window1* w = Window1();
    w->Tests()->setListIndex(0);
    // A copy of the order, to show afterwards that removing the selection did not make a new one.
    const QList<int32_t> order = Module1::PointerArray;
    w->Tests()->setListIndex(-1);
    QVERIFY(w->TestSelected()->Text().isEmpty());
    QCOMPARE(w->Tests2()->ListCount(), 50);
    QCOMPARE(Module1::PointerCount, 49);
    QCOMPARE(Module1::PointerArray, order);
}

void ControlPanelTest::everyChangeStopsThePracticeFirst()
{
    writeIndex("Bridge Bids\nOther\n");
    h->start();
    class Window1* w = Window1();
    int stops = 0;
    // A change of selection sets off Stop's Action even when no practice is running, so counting
    // the signal counts the changes.
    connect(w->MyStop(), &fw::PushButton::Action, this, [&] { ++stops; });
    w->Tests()->setListIndex(0);
    QCOMPARE(stops, 1);
    w->MyStart()->Push();
    QVERIFY(w->NowRunning);
    QVERIFY(!w->Tests()->Enabled());
    // The list is locked while practising, but code may still change it.
    w->Tests()->setListIndex(1);
    QCOMPARE(stops, 2);
    QVERIFY(!w->NowRunning);
    QVERIFY(w->Tests()->Enabled());
    QVERIFY(w->MyStart()->Default());
    w->Tests()->setListIndex(-1);
    // Taking the selection away stops the practice just as choosing another test does.
    QCOMPARE(stops, 3);
}

void ControlPanelTest::orderIsFileOrderOrAPermutation()
{
    h->start();
    class Window1* w = Window1();
    // Set before the selection, because the order is checked as that selection leaves it.
    w->Shuffle()->setValue(false);
    w->Tests()->setListIndex(0);
    QList<int32_t> expected(50);
    std::iota(expected.begin(), expected.end(), 0);
    QCOMPARE(Module1::PointerArray, expected);

    w->Shuffle()->setValue(true);
    w->Tests()->setListIndex(-1);
    bool differs = false;
    // A shuffle can give the file order by chance, so up to five are tried and one that differs is
    // enough. Each of them has to hold every card exactly once, which is why it is sorted and
    // compared with 0 to 49.
    for (int attempt = 0; attempt < 5 && !differs; ++attempt) {
        w->Tests()->setListIndex(0);
        QList<int32_t> sorted = Module1::PointerArray;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, expected);
        differs = Module1::PointerArray != expected;
        // Removes the selection, so that choosing row 0 again is a change and makes a new order.
        w->Tests()->setListIndex(-1);
    }
    QVERIFY(differs);
}

void ControlPanelTest::intervalLabelAndPeriod_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("period");
    // The label counts whole tenths of a minute, 6000 ms each, and the period follows it: 8000 /
    // 6000 is 1.33, so one tenth, "0.1 Min" and 6000 ms. Below one tenth the label says 0, and the
    // period keeps the slider's own value, as with 5999.
    QTest::newRow("200") << 200 << "0 Min" << 200;
    QTest::newRow("5999") << 5999 << "0 Min" << 5999;
    QTest::newRow("6000") << 6000 << "0.1 Min" << 6000;
    QTest::newRow("8000") << 8000 << "0.1 Min" << 6000;
    QTest::newRow("12000") << 12000 << "0.2 Min" << 12000;
    QTest::newRow("60000") << 60000 << "1 Min" << 60000;
    QTest::newRow("1800000") << 1800000 << "30 Min" << 1800000;
}

void ControlPanelTest::intervalLabelAndPeriod()
{
    QFETCH(int, value);
    QFETCH(QString, label);
    QFETCH(int, period);
    h->start();
    Window1()->TorvaneSpeedSlider()->setValue(value);
    QCOMPARE(Window1()->Speed()->Text(), label);
    QCOMPARE(Window1()->IntervalTimer()->Period(), period);
    // The record keeps the exact value of the slider: 8000 stays 8000 here, although the timer
    // gets 6000.
    QCOMPARE(prefModule::ThisInterval, value);
}

void ControlPanelTest::storedIntervalSetsThePeriodAtOpen()
{
    h->config.writeData(QStringLiteral("torvane.txt"), "#ThisInterval 8000\n#MyMode See\n");
    h->start();
    QCOMPARE(Window1()->Speed()->Text(), QStringLiteral("0.1 Min"));
    // A stored interval is taken as it is. Moving the slider to 8000 would give a period of 6000.
    QCOMPARE(Window1()->IntervalTimer()->Period(), 8000);
}

void ControlPanelTest::aClickOnTheTrackGivesThatPointsValue_data()
{
    QTest::addColumn<bool>("interval");
    // The place of the click as a share of the thumb's travel, from 0 at the left end to 1 at the
    // right end.
    QTest::addColumn<double>("at");
    QTest::newRow("rate_a_fifth_along") << false << 0.2;
    QTest::newRow("rate_near_the_right_end") << false << 0.95;
    // Under "15" on the minutes scale: a page step (1 ms) away before, now fifteen minutes.
    QTest::newRow("interval_at_the_middle") << true << 0.5;
    QTest::newRow("interval_a_tenth_along") << true << 0.1;
    QTest::newRow("interval_at_the_right_end") << true << 1.0;
}

void ControlPanelTest::aClickOnTheTrackGivesThatPointsValue()
{
    QFETCH(bool, interval);
    QFETCH(double, at);
    h->start();
    fw::Slider* slider = interval ? Window1()->TorvaneSpeedSlider() : Window1()->RateSlider();
    auto* widget = qobject_cast<QSlider*>(slider->widget());
    QStyleOptionSlider option;
    // Filled in by hand, because the slider's own initStyleOption() is protected. The style needs
    // these values to say where groove and thumb are.
    option.initFrom(widget);
    option.orientation = Qt::Horizontal;
    option.minimum = widget->minimum();
    option.maximum = widget->maximum();
    option.sliderPosition = widget->sliderPosition();
    option.sliderValue = widget->value();
    // Reads the slider's position anew on each call, because the click moves the thumb and the
    // last check needs its new place.
    const auto handleRect = [&] {
        option.sliderPosition = widget->sliderPosition();
        return widget->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, widget);
    };
    const QRect groove = widget->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, widget);
    const int thumb = handleRect().width();
    // The thumb's centre travels from half a thumb inside the groove's left end to half a
    // thumb inside its right end.
    const int span = groove.width() - thumb;
    // With a groove of 210 pixels starting at 0 and a thumb of 10, the span is 200, and the middle
    // is at 5 + 100 = 105.
    const QPoint point(groove.x() + thumb / 2 + qRound(at * span), widget->height() / 2);
    const int range = slider->Maximum() - slider->Minimum();
    const int expected = slider->Minimum() + qRound(at * range);

    QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    // One pixel stands for range / span values, so a click cannot be more exact than that; the 1
    // allows for rounding. A range of 1800000 over 200 pixels allows 9001.
    QVERIFY2(qAbs(slider->Value() - expected) <= range / span + 1,
        qPrintable(QStringLiteral("%1 for %2").arg(slider->Value()).arg(expected)));
    // The value alone is not enough: the thumb has to end up under the pointer as well.
    QVERIFY(handleRect().contains(point));
    if (interval) {
        QCOMPARE(prefModule::ThisInterval, slider->Value());
        // Works out the label from the value reached, in whole tenths: 900100 / 6000 is 150.02, so
        // 150 tenths or 15 minutes.
        const double minutes = fw::whole(slider->Value() / 6000.0) / 10.0;
        QCOMPARE(Window1()->Speed()->Text(), fw::Str(minutes) + QStringLiteral(" Min"));
    } else {
        QCOMPARE(prefModule::SpeakingRate, slider->Value());
    }
}

void ControlPanelTest::settingsReachTheRecordAndTheFile()
{
    h->start();
    class Window1* w = Window1();
    w->MySee()->setValue(true);
    QCOMPARE(prefModule::MyMode, QStringLiteral("See"));
    w->LaserSound()->setValue(false);
    QVERIFY(!prefModule::MyLaser);
    w->Shuffle()->setValue(false);
    QVERIFY(!prefModule::MyShuffle);
    // Set to another value first, so that the 199 read below can only have come from the slider.
    h->speech->setRate(0);
    w->RateSlider()->setValue(199);
    QCOMPARE(h->speech->rate(), 199.0);
    QCOMPARE(prefModule::SpeakingRate, 199);
    w->TorvaneSpeedSlider()->setValue(120000);
    // The file is read after closing, when the window has written the settings out.
    w->Close();
    const QByteArray prefs = h->config.readData(QStringLiteral("torvane.txt"));
    // Searched as one piece of text, so the five lines have to follow each other in just this
    // order.
    QVERIFY(prefs.contains("#MyMode See\n#SpeakingRate 199\n#ThisInterval 120000\n#MyLaser False\n#MyShuffle False\n"));
}

void ControlPanelTest::windowOpensAtTheStoredPosition()
{
    // The file has the top first: "210,330" means 210 down and 330 across. The widget's move()
    // takes the left first, so move(40, 60) is stored as "60,40".
    h->config.writeData(QStringLiteral("torvane.txt"), "#Window1Position 210,330\n#MyMode See\n");
    h->start();
    QCOMPARE(Window1()->Top(), 210);
    QCOMPARE(Window1()->Left(), 330);
    Window1()->widget()->move(40, 60);
    // The record follows the move at once, before the window is closed.
    QCOMPARE(prefModule::Window1Top, 60);
    QCOMPARE(prefModule::Window1Left, 40);
    Window1()->Close();
    QVERIFY(h->config.readData(QStringLiteral("torvane.txt")).startsWith("#Window1Position 60,40\n"));
}

void ControlPanelTest::storedModeIsApplied_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<bool>("see");
    QTest::newRow("see") << QByteArray("See") << true;
    QTest::newRow("seehear") << QByteArray("SeeHear") << false;
    // A mode the window does not know leaves See switched on, while the record keeps the stored
    // word unchanged.
    QTest::newRow("other_keeps_see") << QByteArray("Whisper") << true;
}

void ControlPanelTest::storedModeIsApplied()
{
    QFETCH(QByteArray, mode);
    QFETCH(bool, see);
    h->config.writeData(QStringLiteral("torvane.txt"), "#MyMode " + mode + "\n");
    h->start();
    QCOMPARE(Window1()->MySee()->Value(), see);
    QCOMPARE(Window1()->SeeHear()->Value(), !see);
    QCOMPARE(prefModule::MyMode, QString::fromLatin1(mode));
}

void ControlPanelTest::badTestFilesNeverCrash_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("cards");
    QTest::newRow("invalid_utf8") << QByteArray("\xC3\x28q\ta\n\xFF\xFE\tb\n") << 2;
    // The length is given because the bytes contain a NUL, where a length measured from the
    // literal would end. Both lines have 6 bytes, which makes 12.
    QTest::newRow("nul_bytes") << QByteArray("q\0x\ta\nq2\ta2\n", 12) << 2;
    QTest::newRow("ten_megabyte_line") << QByteArray(10 * 1024 * 1024, 'q') + "\ta\nq\ta\n" << 2;
    // CR LF, CR and LF each end a line, and the last line needs no end. CR LF has to count as one,
    // or the empty line between them would stop the reading after the first card.
    QTest::newRow("mixed_line_ends") << QByteArray("a\t1\r\nb\t2\rc\t3\nd\t4") << 4;
    QTest::newRow("first_line_empty") << QByteArray("\nq\ta\n") << 0;
}

void ControlPanelTest::badTestFilesNeverCrash()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, cards);
    writeIndex("Bridge Bids\nBad\nFolder\n");
    h->config.writeData(QStringLiteral("Bad.txt"), bytes);
    // A folder with the name of a test's file: the name is a valid one, but there is no text to
    // read.
    QDir().mkpath(h->config.dataPath() + QStringLiteral("/Folder.txt"));
    h->start();
    Window1()->Tests()->setListIndex(1);
    QCOMPARE(Window1()->Tests2()->ListCount(), cards);
    // Chosen after "Bad", so the list has to lose that test's cards even though the folder
    // supplies none.
    Window1()->Tests()->setListIndex(2);
    QCOMPARE(Window1()->Tests2()->ListCount(), 0);
}

QTEST_MAIN(ControlPanelTest)
#include "tst_controlpanel.moc"

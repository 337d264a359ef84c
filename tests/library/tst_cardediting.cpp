// SPDX-License-Identifier: GPL-3.0-or-later
// Editing the cards of the test in the maintenance window: the card buttons, their
// enabling rule, their messages, and reordering by dragging.
#include "core/Window1.h"
#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/TextArea.h"
#include "framework/TextField.h"
#include "library/Maintenance.h"
#include "tests/support/Drive.h"
#include "tests/support/Harness.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// Drives the maintenance window's card editor by typing, clicking and dragging, and checks the
// card list, the button states, the messages shown and the files on disk. init() builds a fresh
// harness with two tests before each test function and data row, and cleanup() takes it down. The
// list of tests then has the built-in test at row 0 and a three-card test at row 1, which is what
// the fixed row numbers rely on. Card changes stay in the list until Save Test writes them, so
// several tests compare the disk before and after.
const QString kCannotAdd = QStringLiteral("You cannot add questions and answers to the Bridge Bids test!");
// Add and Update word the same complaint differently. The texts are compared in full, so a change
// of wording in the window has to be repeated here.
const QString kBothForAdd = QStringLiteral("First, enter text into both question and answer fields!");
const QString kCannotChange = QStringLiteral("You cannot change questions and answers in the Bridge Bids test!");
const QString kBothForUpdate = QStringLiteral("Both question and answer must have text!");
const QString kCannotDelete = QStringLiteral("You cannot delete questions and answers in the Bridge Bids test!");
// The one text here that asks something; refusals() picks the expected dialog flags by it.
const QString kDeleteCard = QStringLiteral("Are you sure that you want to delete that Question/Answer?");
const QString kSelectTest = QStringLiteral("First, select a Test!");
const QString kSelectQuestion = QStringLiteral("First, select a question!");

// Goes through a mouse event on the widget, so a disabled button ignores it. Tests using click()
// therefore also depend on the button having been enabled.
void click(fw::PushButton* button)
{
    QTest::mouseClick(button->widget(), Qt::LeftButton);
}

// Typing changes the text key by key, so the text change handler runs as it does for a user; the
// focus is set first for the same reason.
void type(fw::TextArea* area, const char* text)
{
    area->SetFocus();
    QTest::keyClicks(area->widget(), QString::fromUtf8(text));
}

// Add, Update, Delete as "+" (on) or "-" (off).
QString buttons(class Maintenance* m)
{
    QString s;
    // The order fixes the meaning of the string: "+--" is Add alone enabled. enablingRule reads
    // its before column by the same positions.
    for (fw::PushButton* b : { m->AddQA(), m->UpdateQA(), m->DeleteQA() })
        s += b->Enabled() ? QLatin1Char('+') : QLatin1Char('-');
    return s;
}

} // namespace

// The _data slots supply rows to the slot of the same name without the suffix; the other tests run
// once. Both members are set anew by init(), so no edit carries over from one run to the next.
class CardEditingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void enablingRule_data();
    void enablingRule();
    void buttonsFollowTheEditor();
    void typingACardAndAddingIt();
    void clickingACardFillsTheFields();
    void updatingACardKeepsItsPlace();
    void lineEndsAndTabsBecomeBlanks_data();
    void lineEndsAndTabsBecomeBlanks();
    void refusals_data();
    void refusals();
    void deletingACard();
    void clearInfoEmptiesTheEditor();
    void theBuiltInTestIsEditedOnlyUnderAnotherName();
    void draggingTheLastCardToTheTopSavesItFirst();

private:
    // The tests reach the files and the recorded dialogs through it.
    std::unique_ptr<support::Harness> h;
    // Looked up by init() and not owned here. The word class is needed because the function
    // Maintenance() hides the type of the same name.
    class Maintenance* m = nullptr;
};

void CardEditingTest::init()
{
    h = std::make_unique<support::Harness>();
    // The files are written before start(), so that they are in place when the application comes
    // up. The index names one test per line; a card file has one card per line, question and
    // answer parted by a TAB.
    h->config.writeData(QStringLiteral("testindex.txt"), "Bridge Bids\nThree\n");
    h->config.writeData(QStringLiteral("Three.txt"), "q1\ta1\nq2\ta2\nq3\ta3\n");
    h->start();
    support::chooseMenuItem(Window1(), QStringLiteral("MaintenanceShowMaintenance"));
    m = Maintenance();
    // Drops messages from starting up, so a test sees those it causes itself.
    h->dialogs.texts.clear();
}

void CardEditingTest::cleanup()
{
    // Released here rather than by the assignment in init(), which would build the new harness
    // while the old one still existed.
    h.reset();
}

void CardEditingTest::enablingRule_data()
{
    // The result depends on the state before, because the rule sets some buttons and leaves others
    // as they were; the rows start from states that tell the two apart.
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("after");
    // Buttons are Add, Update, Delete.
    QTest::newRow("both_empty") << "+++" << true << ""
                                << ""
                                << "--+";
    // With both fields empty Add and Update go off, while Delete keeps its state: on in the row
    // above, off here.
    QTest::newRow("both_empty_delete_off") << "++-" << false << ""
                                           << ""
                                           << "---";
    // Both filled with a card selected: Update and Delete go on, Add is kept.
    QTest::newRow("both_filled_selected") << "---" << true << "q"
                                          << "a"
                                          << "-++";
    QTest::newRow("both_filled_selected_add_kept") << "+--" << true << "q"
                                                   << "a"
                                                   << "+++";
    // Both filled with nothing selected: Add goes on, Update and Delete are kept.
    QTest::newRow("both_filled_none_selected") << "---" << false << "q"
                                               << "a"
                                               << "+--";
    QTest::newRow("both_filled_none_selected_kept") << "-++" << false << "q"
                                                    << "a"
                                                    << "+++";
    // One filled field decides nothing: all three stay as they were, with or without a selection.
    QTest::newRow("only_question") << "-+-" << true << "q"
                                   << ""
                                   << "-+-";
    QTest::newRow("only_answer") << "+-+" << false << ""
                                 << "a"
                                 << "+-+";
}

void CardEditingTest::enablingRule()
{
    QFETCH(QString, before);
    QFETCH(bool, selected);
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(QString, after);
    m->Tests()->setListIndex(1);
    // The chosen test has three cards, so row 1 exists; -1 means no selection.
    m->TestLB()->setListIndex(selected ? 1 : -1);
    m->QField()->setText(question);
    m->AField()->setText(answer);
    // Both handlers are one rule, run on any change of either field.
    for (int handler = 0; handler < 2; ++handler) {
        // Set after the fields are filled, and again for each handler, so the result comes from
        // the one call below and not from an earlier change.
        m->AddQA()->setEnabled(before.at(0) == u'+');
        m->UpdateQA()->setEnabled(before.at(1) == u'+');
        m->DeleteQA()->setEnabled(before.at(2) == u'+');
        if (handler == 0)
            m->QField_TextChange(m->QField());
        else
            m->AField_TextChange(m->AField());
        QCOMPARE(buttons(m), after);
    }
}

void CardEditingTest::buttonsFollowTheEditor()
{
    QCOMPARE(buttons(m), QStringLiteral("---"));
    m->Tests()->setListIndex(1);
    // The click fills the fields before the list selects the card: no card is selected
    // yet, so that enables Add Q/A; editing the card then enables the other two.
    support::clickRow(m->TestLB(), 0);
    QCOMPARE(buttons(m), QStringLiteral("+--"));
    type(m->AField(), "!");
    // Both fields are filled and a card is selected by now: Update and Delete go on, Add is kept
    // from the click.
    QCOMPARE(buttons(m), QStringLiteral("+++"));
    // With a card selected, a click on another card enables Update and Delete at once.
    click(m->ClearInfo());
    m->Tests()->setListIndex(1);
    // Selecting without a click puts the selection in place first, so the click below fills the
    // fields while a card is already selected.
    m->TestLB()->setListIndex(0);
    support::clickRow(m->TestLB(), 1);
    QCOMPARE(buttons(m), QStringLiteral("-++"));
    // Choosing a test turns all three off; so does Clear Info.
    m->Tests()->setListIndex(0);
    QCOMPARE(buttons(m), QStringLiteral("---"));
    m->Tests()->setListIndex(1);
    support::clickRow(m->TestLB(), 2);
    click(m->ClearInfo());
    QCOMPARE(buttons(m), QStringLiteral("---"));
    // Delete Test turns Delete Q/A off; emptying the card list empties the fields, and
    // with them Update Q/A goes off.
    m->Tests()->setListIndex(1);
    m->TestLB()->setListIndex(1);
    // Brings Update and Delete on first, so that the three dashes after Delete Test show a change.
    support::clickRow(m->TestLB(), 2);
    QCOMPARE(buttons(m), QStringLiteral("-++"));
    click(m->DeleteTest());
    QCOMPARE(buttons(m), QStringLiteral("---"));
}

void CardEditingTest::typingACardAndAddingIt()
{
    // No test is chosen here: a new one starts from a typed name and its first card.
    m->TestName()->SetFocus();
    QTest::keyClicks(m->TestName()->widget(), QStringLiteral("Mine"));
    m->QField()->SetFocus();
    QTest::keyClicks(m->QField()->widget(), QStringLiteral("What is 2+2?"));
    // With the answer still empty the rule changes nothing, and all three were off.
    QCOMPARE(buttons(m), QStringLiteral("---"));
    m->AField()->SetFocus();
    QTest::keyClicks(m->AField()->widget(), QStringLiteral("Four"));
    QCOMPARE(buttons(m), QStringLiteral("+--"));
    click(m->AddQA());
    QCOMPARE(support::rowsOf(m->TestLB()), QStringList { "What is 2+2?|Four" });
    // Adding empties both fields, which turns Add off again, and returns the focus to the
    // question, ready for the next card.
    QVERIFY(m->QField()->Text().isEmpty());
    QVERIFY(m->AField()->Text().isEmpty());
    QCOMPARE(buttons(m), QStringLiteral("---"));
    QCOMPARE(m->widget()->focusWidget(), m->QField()->widget());
    // The added card is not selected. If it were, the rule would take the next text for an edit
    // and enable Update instead of Add.
    QCOMPARE(m->TestLB()->ListIndex(), -1);
    // A second card goes to the end.
    m->QField()->setText(QStringLiteral("q"));
    m->AField()->setText(QStringLiteral("a"));
    click(m->AddQA());
    QCOMPARE(support::rowsOf(m->TestLB()), (QStringList { "What is 2+2?|Four", "q|a" }));
    QVERIFY(h->dialogs.texts.isEmpty());
}

void CardEditingTest::clickingACardFillsTheFields()
{
    m->Tests()->setListIndex(1);
    support::clickRow(m->TestLB(), 0);
    QCOMPARE(m->QField()->Text(), QStringLiteral("q1"));
    QCOMPARE(m->AField()->Text(), QStringLiteral("a1"));
    // RowNo counts from 1, the list index from 0.
    QCOMPARE(m->RowNo()->Text(), QStringLiteral("1"));
    support::clickRow(m->TestLB(), 2);
    QCOMPARE(m->RowNo()->Text(), QStringLiteral("3"));
    // A click on the selected card fills the fields again, over edits not stored.
    m->QField()->setText(QStringLiteral("edited"));
    support::clickRow(m->TestLB(), 2);
    QCOMPARE(m->QField()->Text(), QStringLiteral("q3"));
    // The click goes on to the list: it selects.
    support::clickRow(m->TestLB(), 1);
    QCOMPARE(m->TestLB()->ListIndex(), 1);
}

void CardEditingTest::updatingACardKeepsItsPlace()
{
    m->Tests()->setListIndex(1);
    support::clickRow(m->TestLB(), 1);
    // The click alone leaves Update off, as no card was selected while it filled the fields.
    // Setting the texts has to run the enabling rule too, or the click on Update below would have
    // no effect.
    m->QField()->setText(QStringLiteral("new question"));
    m->AField()->setText(QStringLiteral("new answer"));
    click(m->UpdateQA());
    QCOMPARE(support::rowsOf(m->TestLB()), (QStringList { "q1|a1", "new question|new answer", "q3|a3" }));
    QCOMPARE(m->TestLB()->ListIndex(), 1);
    // An update empties the fields but keeps the selection and moves the focus to the list. Update
    // goes off with the empty fields, while Delete is kept on.
    QVERIFY(m->QField()->Text().isEmpty());
    QCOMPARE(m->widget()->focusWidget(), m->TestLB()->widget());
    QCOMPARE(buttons(m), QStringLiteral("--+"));
    // Only the list changed: nothing reaches the disk before Save Test.
    QCOMPARE(h->config.readData(QStringLiteral("Three.txt")), QByteArray("q1\ta1\nq2\ta2\nq3\ta3\n"));
}

void CardEditingTest::lineEndsAndTabsBecomeBlanks_data()
{
    // Each row gives the texts as entered and the card expected in the list, written as
    // question|answer.
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("card");
    QTest::newRow("add_return") << false << "two\rlines"
                                << "a"
                                << "two lines|a";
    // A CR LF pair becomes one blank, not two.
    QTest::newRow("add_pasted_tab_and_lf") << false << "tab\there"
                                           << "line\nfeed\r\nend"
                                           << "tab here|line feed end";
    QTest::newRow("update_return") << true << "two\rlines"
                                   << "a\tb"
                                   << "two lines|a b";
    // Only line ends and TABs: a no-break space stays one.
    QTest::newRow("add_no_break_space") << false << "100\u00a0km"
                                        << "Mr.\u00a0Smith \u00a0"
                                        << "100\u00a0km|Mr.\u00a0Smith \u00a0";
    // The Unicode line and paragraph separators count as line ends too.
    QTest::newRow("add_line_separator") << false << "two\u2028lines\u2029and more"
                                        << "a"
                                        << "two lines and more|a";
}

// A TAB parts question and answer in the file and a line end parts the cards, so one left inside a
// text would break the card when read back: "tab\there" would end the question after "tab".
void CardEditingTest::lineEndsAndTabsBecomeBlanks()
{
    QFETCH(bool, update);
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(QString, card);
    m->Tests()->setListIndex(1);
    if (update) {
        support::clickRow(m->TestLB(), 0);
        // Emptied so that the inserted text replaces the stored question instead of joining it.
        m->QField()->setText(QString());
    } else {
        m->TestName()->setText(QStringLiteral("Lines"));
    }
    // As pasted: the field takes the text as it comes.
    qobject_cast<QTextEdit*>(m->QField()->widget())->insertPlainText(question);
    m->AField()->setText(answer);
    click(update ? m->UpdateQA() : m->AddQA());
    // An updated card stays in row 0; an added one is the last row, 3 after the three existing
    // cards.
    const int row = update ? 0 : m->TestLB()->ListCount() - 1;
    QCOMPARE(m->TestLB()->Cell(row, 0) + QLatin1Char('|') + m->TestLB()->Cell(row, 1), card);

    // Saved and read back, it is still one card.
    m->TestName()->setText(QStringLiteral("Lines"));
    click(m->SaveTest());
    // Saved under a new name, the test goes to the end of the list of tests, and choosing it there
    // loads its cards again.
    m->Tests()->setListIndex(m->Tests()->ListCount() - 1);
    // One row too many here would mean that a card was split on reading.
    QCOMPARE(m->TestLB()->ListCount(), update ? 3 : 4);
    QCOMPARE(m->TestLB()->Cell(row, 0) + QLatin1Char('|') + m->TestLB()->Cell(row, 1), card);
}

void CardEditingTest::refusals_data()
{
    // cards tells whether the three-card test is chosen first, selected is the card row or -1 for
    // none, answers holds the replies queued for the dialogs, and texts the messages expected, in
    // order.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cards");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("texts");
    const QList<int> ok { 1 };
    const QList<int> cancel { 2 };
    // The built-in name is matched whatever its case, and having it in the name field is enough:
    // the cards listed here belong to the other test.
    QTest::newRow("add_bridge_bids") << "bridge BIDS" << true << -1 << "q"
                                     << "a"
                                     << "AddQA" << ok << QStringList { kCannotAdd };
    QTest::newRow("add_no_answer") << "Mine" << true << -1 << "q"
                                   << ""
                                   << "AddQA" << ok << QStringList { kBothForAdd };
    QTest::newRow("add_no_question") << "Mine" << false << -1 << ""
                                     << "a"
                                     << "AddQA" << ok << QStringList { kBothForAdd };
    QTest::newRow("update_bridge_bids") << "Bridge Bids" << true << 0 << "q"
                                        << "a"
                                        << "UpdateQA" << ok << QStringList { kCannotChange };
    // Without cards the missing test is reported, not the missing selection.
    QTest::newRow("update_no_cards") << "Mine" << false << -1 << "q"
                                     << "a"
                                     << "UpdateQA" << ok << QStringList { kSelectTest };
    QTest::newRow("update_no_card_selected") << "Mine" << true << -1 << "q"
                                             << "a"
                                             << "UpdateQA" << ok << QStringList { kSelectQuestion };
    QTest::newRow("update_emptied_answer") << "Mine" << true << 1 << "q"
                                           << ""
                                           << "UpdateQA" << ok << QStringList { kBothForUpdate };
    QTest::newRow("delete_bridge_bids") << "BRIDGE BIDS" << true << 0 << ""
                                        << ""
                                        << "DeleteQA" << ok << QStringList { kCannotDelete };
    // Everything needed for deleting is in place here, so Cancel alone keeps the card.
    QTest::newRow("delete_cancelled") << "Mine" << true << 1 << ""
                                      << ""
                                      << "DeleteQA" << cancel << QStringList { kDeleteCard };
    // The question comes first, the missing card or selection is told after OK.
    QTest::newRow("delete_no_cards") << "Mine" << false << -1 << ""
                                     << ""
                                     << "DeleteQA" << ok << QStringList { kDeleteCard, kSelectTest };
    QTest::newRow("delete_no_card_selected") << "Mine" << true << -1 << ""
                                             << ""
                                             << "DeleteQA" << ok << QStringList { kDeleteCard, kSelectQuestion };
}

void CardEditingTest::refusals()
{
    QFETCH(QString, name);
    QFETCH(bool, cards);
    QFETCH(int, selected);
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(QString, button);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, texts);
    // Choosing a test fills the name field, so the name wanted by the row has to be set
    // afterwards.
    if (cards)
        m->Tests()->setListIndex(1);
    m->TestName()->setText(name);
    m->TestLB()->setListIndex(selected);
    m->QField()->setText(question);
    m->AField()->setText(answer);
    const QStringList rows = support::rowsOf(m->TestLB());
    const auto disk = h->config.snapshot();
    h->dialogs.answers = answers;
    auto* b = qobject_cast<fw::PushButton*>(m->control(button));
    // Push() stands in for the mouse because the rule leaves the button off in some rows: in
    // add_no_question all three are off from the start and one filled field changes nothing. The
    // handler has to check and report by itself.
    b->Push();
    QCOMPARE(h->dialogs.texts, texts);
    // The delete question is expected with flags 305, the plain messages with 0.
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(h->dialogs.flags.at(i), texts.at(i) == kDeleteCard ? 305 : 0);
    // A refusal must leave no trace in the cards, the selection or the files.
    QCOMPARE(support::rowsOf(m->TestLB()), rows);
    QCOMPARE(m->TestLB()->ListIndex(), selected);
    QCOMPARE(h->config.snapshot(), disk);
}

void CardEditingTest::deletingACard()
{
    m->Tests()->setListIndex(1);
    support::clickRow(m->TestLB(), 1);
    // The click filled the fields with no card selected yet, so Delete is still off; one typed
    // character runs the rule again, now with a selection, and enables it.
    type(m->QField(), "?");
    QCOMPARE(buttons(m), QStringLiteral("+++"));
    click(m->DeleteQA());
    // No reply was queued, so the card going away shows that the harness's default answer counts
    // as OK.
    QCOMPARE(h->dialogs.texts, QStringList { kDeleteCard });
    QCOMPARE(h->dialogs.flags, QList<int> { 305 });
    QCOMPARE(support::rowsOf(m->TestLB()), (QStringList { "q1|a1", "q3|a3" }));
    QCOMPARE(m->TestLB()->ListIndex(), -1);
    QVERIFY(m->QField()->Text().isEmpty());
    QVERIFY(m->AField()->Text().isEmpty());
    QVERIFY(m->RowNo()->Text().isEmpty());
    // Delete goes off as well, which the rule for empty fields alone would not do, since it keeps
    // that button as it was.
    QCOMPARE(buttons(m), QStringLiteral("---"));
}

void CardEditingTest::clearInfoEmptiesTheEditor()
{
    m->Tests()->setListIndex(1);
    m->QField()->setText(QStringLiteral("q"));
    m->AField()->setText(QStringLiteral("a"));
    click(m->AddQA());
    // Row 3 is the card just added, which exists in the list and not on disk.
    support::clickRow(m->TestLB(), 3);
    const auto disk = h->config.snapshot();
    click(m->ClearInfo());
    // The unsaved card is dropped without a question.
    QVERIFY(h->dialogs.texts.isEmpty());
    QCOMPARE(m->Tests()->ListIndex(), -1);
    QCOMPARE(m->TestLB()->ListCount(), 0);
    QVERIFY(m->QField()->Text().isEmpty() && m->AField()->Text().isEmpty());
    QVERIFY(m->TestName()->Text().isEmpty());
    QVERIFY(m->RowNo()->Text().isEmpty());
    QCOMPARE(buttons(m), QStringLiteral("---"));
    // The focus goes to the name field, where entering a new test begins.
    QCOMPARE(m->widget()->focusWidget(), m->TestName()->widget());
    QCOMPARE(h->config.snapshot(), disk);
}

void CardEditingTest::theBuiltInTestIsEditedOnlyUnderAnotherName()
{
    m->Tests()->setListIndex(0);
    QCOMPARE(m->TestName()->Text(), QStringLiteral("Bridge Bids"));
    // init() writes no card file for this test, yet it comes with its 50 cards.
    QCOMPARE(m->TestLB()->ListCount(), 50);
    support::clickRow(m->TestLB(), 0);
    // Typing after the click is what enables Delete; without it the click below would do nothing
    // and no message would appear.
    type(m->AField(), "!");
    click(m->DeleteQA());
    QCOMPARE(h->dialogs.texts, QStringList { kCannotDelete });
    QCOMPARE(m->TestLB()->ListCount(), 50);

    // The refusal goes by the name field, not by the test chosen in the list: under another name
    // the same click deletes the card, 50 - 1 = 49.
    m->TestName()->setText(QStringLiteral("My Bids"));
    click(m->DeleteQA());
    QCOMPARE(m->TestLB()->ListCount(), 49);
    click(m->SaveTest());
    // Saving adds the new name at the end of the list and of the index, and the built-in test
    // stays listed. The new file has one line per card, hence 49 line ends.
    QCOMPARE(support::rowsOf(m->Tests()), (QStringList { "Bridge Bids|", "Three|", "My Bids|" }));
    QCOMPARE(h->config.readData(QStringLiteral("My Bids.txt")).count('\n'), 49);
    QCOMPARE(h->config.readData(QStringLiteral("testindex.txt")), QByteArray("Bridge Bids\nThree\nMy Bids\n"));
}

void CardEditingTest::draggingTheLastCardToTheTopSavesItFirst()
{
    m->Tests()->setListIndex(1);
    // Row 2 moves to row 0 and the other two shift down, keeping their order.
    QVERIFY(support::dragRow(m->TestLB(), 2, 0));
    QCOMPARE(support::rowsOf(m->TestLB()), (QStringList { "q3|a3", "q1|a1", "q2|a2" }));
    // No handler runs for a drag.
    QVERIFY(m->RowNo()->Text().isEmpty());
    QVERIFY(m->QField()->Text().isEmpty());
    // Only the card list lets rows be dragged.
    QVERIFY(!support::dragRow(m->Tests(), 1, 0));
    QCOMPARE(support::rowsOf(m->Tests()), (QStringList { "Bridge Bids|", "Three|" }));

    click(m->SaveTest());
    // The name field still holds the chosen test's name, so saving asks before replacing. No reply
    // is queued, and the default one lets it go on.
    QCOMPARE(h->dialogs.texts,
        QStringList { QStringLiteral("You already have a test with this name.  Do you want to replace it?") });
    // The cards are written in the order of the list, so the dragged card is now the first line.
    QCOMPARE(h->config.readData(QStringLiteral("Three.txt")), QByteArray("q3\ta3\nq1\ta1\nq2\ta2\n"));
}

// Supplies main() with a QApplication for the widgets. As the test class is declared in this
// source file, its moc output is included right below.
QTEST_MAIN(CardEditingTest)
#include "tst_cardediting.moc"

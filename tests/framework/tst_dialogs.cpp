// SPDX-License-Identifier: GPL-3.0-or-later
// The real message dialog (no scripted answers here), a window shown modally, and the
// addresses ShowURL passes on.
#include "framework/Dialogs.h"
#include "framework/Graphics.h"
#include "framework/MessageDialog.h"
#include "framework/OpenDialog.h"
#include "framework/QuitRequests.h"
#include "framework/ShowURL.h"
#include "framework/Window.h"
#include "tests/support/RecordingUrls.h"
#include "tests/support/Windows.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Puts real modal dialogs and the address opener through their paces and checks what each hands
// back to its caller. A modal call blocks, so a test first registers a callback with
// support::whenModal, then makes the blocking call; the callback reads or ends the dialog while it
// is open, and the captured values are compared once the call has returned. Tests with a _data
// method run once per row of its table. The address test opens no dialog and counts what a
// recorder received instead.
QPushButton* buttonTitled(QMessageBox* box, const QString& text)
{
    // The caption must match exactly, case and any mnemonic mark included.
    for (QAbstractButton* b : box->buttons()) {
        if (b->text() == text)
            return qobject_cast<QPushButton*>(b);
    }
    // A caption the box does not have gives nullptr, so a caller that clicks the result has to
    // name a button that is there.
    return nullptr;
}

// The least a window needs to be shown: Layout() gives it a title and a size, and it has no
// controls.
class PlainWindow : public fw::Window
{
protected:
    void Layout() override
    {
        setTitle(QStringLiteral("Plain"));
        setWidth(120);
        setHeight(60);
    }
};

} // namespace

class DialogsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void messageDialogShowsPlainTextAndTellsTheButton_data();
    void messageDialogShowsPlainTextAndTellsTheButton();
    void messageDialogDefaults();
    void showModalWaitsUntilTheWindowCloses();
    void aQuitRequestWhileADialogIsOpenNeverAnswersOk_data();
    void aQuitRequestWhileADialogIsOpenNeverAnswersOk();
    void showUrlOpensOnlyWebAndMailAddresses_data();
    void showUrlOpensOnlyWebAndMailAddresses();
};

void DialogsTest::messageDialogShowsPlainTextAndTellsTheButton_data()
{
    // press is either a button's caption, which is clicked, or one of the key names Return and
    // Escape, which the test sends as a key.
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("expected"); // 0 action, 1 cancel, 2 alternate
    QTest::newRow("action") << "Upgrade" << 0;
    QTest::newRow("cancel") << "Not now" << 1;
    QTest::newRow("alternate") << "Go to Website" << 2;
    QTest::newRow("return_is_the_action") << "Return" << 0;
    QTest::newRow("escape_is_the_cancel") << "Escape" << 1;
}

void DialogsTest::messageDialogShowsPlainTextAndTellsTheButton()
{
    QFETCH(QString, press);
    QFETCH(int, expected);
    fw::MessageDialog d;
    d.Title = "New version available!";
    d.Message = "Version <b>2.0</b> is now available.";
    // Markup, an entity, a tab, line breaks and trailing blanks are all here so that trimming or
    // rewriting on the way to the label would fail the comparison below.
    d.Explanation = "\n  <i>Faster</i> &amp; <a href=\"x\">safer</a>\n\tcards.  ";
    d.Icon = fw::MessageDialog::GraphicQuestion;
    d.ActionButton.Caption = "Upgrade";
    d.CancelButton.Visible = true;
    d.CancelButton.Caption = "Not now";
    d.AlternateActionButton.Visible = true;
    d.AlternateActionButton.Caption = "Go to Website";

    QString title, message, explanation;
    // Qt::PlainText is 0, so the formats start at -1: a callback that did not get as far as the
    // labels cannot pass for plain text.
    int messageFormat = -1, explanationFormat = -1, buttons = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool actionIsDefault = false;
    support::whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        // These are the object names Qt itself gives the two labels inside a QMessageBox;
        // findChild returns null if they are not there.
        auto* text = box->findChild<QLabel*>("qt_msgbox_label");
        auto* informative = box->findChild<QLabel*>("qt_msgbox_informativelabel");
        // QVERIFY returns from the lambda here, not from the test method, which carries on after
        // ShowModal().
        QVERIFY(text && informative);
        message = text->text();
        messageFormat = text->textFormat();
        explanation = informative->text();
        explanationFormat = informative->textFormat();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        actionIsDefault = box->defaultButton() == buttonTitled(box, "Upgrade");
        // The key goes to the box and not to a button, so it is the box that must map Return to
        // the default button and Escape to the cancel button.
        if (press == "Return" || press == "Escape")
            QTest::keyClick(box, press == "Return" ? Qt::Key_Return : Qt::Key_Escape);
        else
            buttonTitled(box, press)->click();
    });
    const fw::MessageDialogButton* pressed = d.ShowModal();
    // The order has to match the numbers in the expected column. ShowModal() answers with the
    // address of one of d's own buttons, so for "Not now" expected is 1 and pressed must be
    // all[1], which is &d.CancelButton.
    const fw::MessageDialogButton* all[] = { &d.ActionButton, &d.CancelButton, &d.AlternateActionButton };
    QCOMPARE(pressed, all[expected]);
    QCOMPARE(title, d.Title);
    QCOMPARE(message, d.Message);
    QCOMPARE(explanation, d.Explanation);
    QCOMPARE(messageFormat, static_cast<int>(Qt::PlainText));
    QCOMPARE(explanationFormat, static_cast<int>(Qt::PlainText));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(buttons, 3);
    QVERIFY(actionIsDefault);
}

void DialogsTest::messageDialogDefaults()
{
    fw::MessageDialog d;
    // No caption is set, so the box shows the defaults; the alternate button is not made visible,
    // which leaves two.
    d.Message = "Sure?";
    d.CancelButton.Visible = true;
    QStringList captions;
    support::whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        for (QAbstractButton* b : box->buttons())
            captions << b->text();
        box->close();
    });
    // The close box counts as the cancel button.
    QCOMPARE(d.ShowModal(), &d.CancelButton);
    // Sorting takes the button order, which Qt varies by platform, out of the comparison.
    captions.sort();
    QCOMPARE(captions, (QStringList { "Cancel", "OK" }));
}

void DialogsTest::showModalWaitsUntilTheWindowCloses()
{
    // The QPointer turns null when the window is deleted, so the checks after ShowModal() can ask
    // about it without touching a dead object.
    QPointer<PlainWindow> w = new PlainWindow();
    w->construct();
    bool wasModal = false;
    support::whenModal([&](QWidget* modal) {
        wasModal = modal == w->widget();
        w->Close();
    });
    w->ShowModal();
    QVERIFY(wasModal);
    // On return the window may be gone already or merely closed, and either will do. The next line
    // then runs the event loop until it really is deleted.
    QVERIFY(!w || !w->isLive());
    QTRY_VERIFY(!w);
}

void DialogsTest::aQuitRequestWhileADialogIsOpenNeverAnswersOk_data()
{
    // What each dialog answers when a quit request ends it: the cancel button, or the
    // window's close where there is none.
    QTest::addColumn<QString>("dialog");
    // Text, because the branches answer in different kinds: MsgBox's number is written as digits,
    // the other dialogs' results as words.
    QTest::addColumn<QString>("expected");
    QTest::newRow("confirmation") << "msgbox305"
                                  << "2";
    QTest::newRow("ok_only_box") << "msgbox0"
                                 << "1";
    QTest::newRow("message_dialog") << "messagedialog"
                                    << "cancel";
    QTest::newRow("message_dialog_without_cancel") << "messagedialog_nocancel"
                                                   << "action";
    QTest::newRow("open_dialog") << "open"
                                 << "none";
    QTest::newRow("printer_dialog") << "printer"
                                    << "none";
}

void DialogsTest::aQuitRequestWhileADialogIsOpenNeverAnswersOk()
{
    QFETCH(QString, dialog);
    QFETCH(QString, expected);
    fw::HandleQuitEvents();
    // No row expects this word, so a dialog call that did not return shows up as a failure.
    QString answer = QStringLiteral("unanswered");
    bool shown = false;
    support::whenModal([&](QWidget*) {
        shown = true;
        // A session manager's quit, as the platform delivers it.
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
    });
    // The zero timer opens the dialog from inside exec(), so the dialog's loop is nested in the
    // program's loop and the quit has to end both.
    QTimer::singleShot(0, qApp, [&] {
        if (dialog.startsWith(QLatin1String("msgbox"))) {
            answer = QString::number(fw::MsgBox("Sure?", dialog == QLatin1String("msgbox305") ? 305 : 0));
        } else if (dialog.startsWith(QLatin1String("messagedialog"))) {
            fw::MessageDialog d;
            d.Message = "Sure?";
            // The alternate button is visible in both message dialog rows; only the cancel button
            // differs. Shown, it is the answer; hidden, the action button is.
            d.CancelButton.Visible = dialog == QLatin1String("messagedialog");
            d.AlternateActionButton.Visible = true;
            const fw::MessageDialogButton* pressed = d.ShowModal();
            // Anything that is neither of the two addresses, null included, reads as "alternate",
            // which no row expects.
            answer = pressed == &d.ActionButton ? "action" : pressed == &d.CancelButton ? "cancel" : "alternate";
        } else if (dialog == QLatin1String("open")) {
            fw::OpenDialog d;
            answer = d.ShowModal() ? "file" : "none";
        } else {
            answer = fw::OpenPrinterDialog() ? "printer" : "none";
        }
    });
    // The program's own event loop, which the quit ends with 0.
    QCOMPARE(QCoreApplication::exec(), 0);
    // Comes before the checks, because a failing check returns at once and would skip it for the
    // rows that follow.
    fw::resetQuit();
    QVERIFY(shown);
    QCOMPARE(answer, expected);
}

void DialogsTest::showUrlOpensOnlyWebAndMailAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://www.example.com" << true;
    QTest::newRow("http_with_path") << "http://www.example.com/get?x=1" << true;
    QTest::newRow("mailto") << "mailto:author@example.com" << true;
    // The scheme is matched without regard to case.
    QTest::newRow("scheme_in_capitals") << "HTTPS://www.example.com" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("ftp") << "ftp://www.example.com" << false;
    QTest::newRow("program") << "/usr/bin/xterm" << false;
    QTest::newRow("relative") << "www.example.com" << false;
    QTest::newRow("empty") << "" << false;
    // A permitted scheme is not enough: mailto needs a recipient, and http needs a host.
    QTest::newRow("mailto_nobody") << "mailto:" << false;
    QTest::newRow("http_no_host") << "http://" << false;
}

void DialogsTest::showUrlOpensOnlyWebAndMailAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, opened);
    // Has to exist before ShowURL() is called, so that the address ends up in its list.
    support::RecordingUrls urls;
    fw::ShowURL(url);
    QCOMPARE(urls.opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(urls.opened.first().toLower(), url.toLower());
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"

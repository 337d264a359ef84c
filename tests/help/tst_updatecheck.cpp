// SPDX-License-Identifier: GPL-3.0-or-later
// The update check against a real HTTP server on 127.0.0.1: each kind of reply, the
// upgrade dialog's buttons, Cancel, the time-out, and the self-test dialog around it.
#include "core/App.h"
#include "core/Window1.h"
#include "framework/Addresses.h"
#include "framework/BuildSettings.h"
#include "framework/Label.h"
#include "framework/ProgressBar.h"
#include "framework/PushButton.h"
#include "help/selfTest.h"
#include "help/updateWindow.h"
#include "tests/support/Harness.h"
#include "tests/support/HttpServer.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using Choice = fw::Dialogs::MessageDialogChoice;
using Mode = support::HttpServer::Mode;
// Drives the update window from opening to deletion and checks what the user would have seen,
// heard or had opened in the browser. Each test queues its dialog answers in the harness and sets
// the server's reply. It then opens the window, whose request runs through the event loop while
// the QTRY macros wait. A QPointer to the window turns null once it is deleted, which is the usual
// sign that the check is over. Only then are the recorded texts, dialogs, addresses and beeps
// compared, so that nothing still under way is missed.
Q_DECLARE_METATYPE(Choice)
Q_DECLARE_METATYPE(Mode)

namespace {

// Compared as a whole string, so any change of wording or punctuation in the window's message has
// to be repeated here.
const QString kCurrent = QStringLiteral("You are using the current version. No update is available.");

// One sentence serves both HTTP statuses and the socket's own error codes: errorText(404) ends in
// "(Code: 404)".
QString errorText(int code)
{
    return QStringLiteral("There was a communication error with the website. Please try again later. (Code: %1)")
        .arg(code);
}

// The arguments go in unescaped, so a row can pass blanks, line breaks or markup and have them
// reach the parser unchanged. The extra text lands after the description and before the closing
// root tag, which is where rows put a Download element.
QByteArray document(
    const QByteArray& version, const QByteArray& description = "Better cards.", const QByteArray& extra = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Torvane>\n  <CurrentVersion>" + version
        + "</CurrentVersion>\n  <Description>" + description + "</Description>\n" + extra + "</Torvane>\n";
}

// Taken from the build's own version macro, so the "current" rows keep holding when the version is
// raised.
QByteArray running()
{
    return QByteArray(TORVANE_VERSION_TEXT);
}

// Raises the second field and sets the third to 0: a running 1.2.5 gives "1.3.0". The result
// differs from the running version whatever the third field is.
QByteArray newer()
{
    return QByteArray::number(TORVANE_VERSION_MAJOR) + '.' + QByteArray::number(TORVANE_VERSION_MINOR + 1) + ".0";
}

} // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so no row sees
// the dialogs, requests or beeps of another.
class UpdateCheckTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void windowMatchesItsTableAndAsksOnce();
    void outcomes_data();
    void outcomes();
    void upgradeDialogAsWritten();
    void aBodyThatFailsToDecompressIsACommunicationError();
    void goToWebsiteKeepsTheWindowUntilCancel();
    void closedWindowNeverActsOnALateReply_data();
    void closedWindowNeverActsOnALateReply();
    void silentServerTimesOutAfter30Seconds();
    void selfTestIsGoneDuringAndAfterTheCheck_data();
    void selfTestIsGoneDuringAndAfterTheCheck();

private:
    // The word "class" is needed because a function named updateWindow hides the type of the same
    // name. The QPointer lets a test notice that the window has been deleted without touching
    // freed memory.
    QPointer<class updateWindow> startCheck(const support::HttpServer::Reply& reply);
    std::unique_ptr<support::Harness> h;
    std::unique_ptr<support::HttpServer> server;
};

// The server becomes the web site here, before any window exists. A test that wants another
// address has to set it after this and before it calls startCheck().
void UpdateCheckTest::init()
{
    h = std::make_unique<support::Harness>();
    h->start();
    server = std::make_unique<support::HttpServer>();
    server->serveAsWebSite();
}

// Also runs after a failed test. The harness goes before the server, and the site address is reset
// because it is set through a free function and does not go away with this object's members.
void UpdateCheckTest::cleanup()
{
    h.reset();
    server.reset();
    fw::setWebSiteAddress(QString());
}

// The reply has to be in place before the window opens, because opening it is what starts the
// request.
QPointer<class updateWindow> UpdateCheckTest::startCheck(const support::HttpServer::Reply& reply)
{
    server->setReply(reply);
    return updateWindow();
}

void UpdateCheckTest::windowMatchesItsTableAndAsksOnce()
{
    // With the reply held back, the window stays in its waiting state for as long as the checks
    // below need.
    QPointer<class updateWindow> w = startCheck({ 200, {}, Mode::Hold });
    QVERIFY(w->Visible());
    QCOMPARE(w->Title(), QStringLiteral("Update"));
    QCOMPARE(w->contentWidget()->size(), QSize(300, 120));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(w->widget()->minimumSize(), w->widget()->maximumSize());
    QCOMPARE(w->widget()->windowModality(), Qt::ApplicationModal);
    const Qt::WindowFlags flags = w->widget()->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    QCOMPARE(w->StaticText1()->Text(), QStringLiteral("Checking for update..."));
    QCOMPARE(
        QRect(w->StaticText1()->Left(), w->StaticText1()->Top(), w->StaticText1()->Width(), w->StaticText1()->Height()),
        QRect(20, 19, 266, 20));
    QCOMPARE(w->StaticText1()->TextFont(), QStringLiteral("Arial"));
    QCOMPARE(w->StaticText1()->TextSize(), 12.0);
    QVERIFY(!w->StaticText1()->Bold());
    QCOMPARE(w->StaticText1()->TextAlign(), 1);
    QCOMPARE(w->ProgressBar1()->widget()->geometry(), QRect(20, 46, 260, 12));
    QCOMPARE(w->ProgressBar1()->Maximum(), 0);
    auto* bar = qobject_cast<QProgressBar*>(w->ProgressBar1()->widget());
    QCOMPARE(bar->maximum(), 0); // Qt's busy indicator
    QVERIFY(bar->isVisible());
    QCOMPARE(w->hp()->Window(), w.data());
    QCOMPARE(w->hp()->_Index(), 2);
    QCOMPARE(w->PushButton1()->widget()->geometry(), QRect(208, 80, 72, 20));
    QCOMPARE(w->PushButton1()->Caption(), QStringLiteral("Cancel"));
    // The one button is both default and cancel button, so Return and Escape both close the
    // window; closedWindowNeverActsOnALateReply() relies on that.
    QVERIFY(w->PushButton1()->Default());
    QVERIFY(w->PushButton1()->Cancel());
    QCOMPARE(w->startTag("Description"), QStringLiteral("<Description>"));
    QCOMPARE(w->endTag("Description"), QStringLiteral("</Description>"));

    // The request is sent from the event loop, so it has to be waited for. Comparing the whole
    // list checks the method, the path and that there is just one request.
    QTRY_COMPARE(server->requests(), QStringList { "GET /Updates/torvane.xml" });
    // The same window while it is open, and never a second request.
    QCOMPARE(updateWindow(), w.data());
    // An empty body closes the window without any dialog, so no answer has to be queued in the
    // harness.
    server->setReply({ 200, {}, Mode::Answer });
    server->release();
    QTRY_VERIFY(!w);
    // Counted after the window is gone, so a request started by the second updateWindow() call
    // would show up here.
    QCOMPARE(server->requests().size(), 1);
}

// Each row gives the reply, the button pressed in the upgrade dialog and the expected traces.
// Every communication error comes with one beep; the other outcomes are silent.
void UpdateCheckTest::outcomes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("refusedPort");
    QTest::addColumn<Choice>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("upgradeDialogs");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("beeps");

    // A placeholder, because Qt Test calls this function before init(), when there is no server
    // and so no address yet. outcomes() puts the real one in.
    const QString site = "SITE";
    // Rows that expect no upgrade dialog carry this answer too; there it stays unused.
    const Choice action = fw::Dialogs::ActionButton;
    const Choice cancel = fw::Dialogs::CancelButton;
    QTest::newRow("current") << 200 << document(running()) << Mode::Answer << false << action
                             << QStringList { kCurrent } << 0 << "" << 0;
    // Two fields name the running version when its third is 0.
    const QByteArray twoFields = QByteArray::number(TORVANE_VERSION_MAJOR) + '.'
        + QByteArray::number(TORVANE_VERSION_MINOR)
        + (TORVANE_VERSION_PATCH == 0 ? QByteArray() : '.' + QByteArray::number(TORVANE_VERSION_PATCH));
    QTest::newRow("current_on_its_own_line") << 200 << document("\n    " + running() + "\n  ") << Mode::Answer << false
                                             << action << QStringList { kCurrent } << 0 << "" << 0;
    // For a running 2.5.0 the body says 2.5, for 2.5.1 it says 2.5.1. The element stands alone
    // here, so neither an XML declaration nor a root element is required.
    QTest::newRow("current_in_capitals") << 200 << ("<CURRENTVERSION>" + twoFields + "</CURRENTVERSION>")
                                         << Mode::Answer << false << action << QStringList { kCurrent } << 0 << "" << 0;
    QTest::newRow("upgrade_with_download")
        << 200 << document(newer(), "New.", "  <Download>https://dl.example.com/torvane.tar.gz</Download>\n")
        << Mode::Answer << false << action << QStringList {} << 1 << "https://dl.example.com/torvane.tar.gz" << 0;
    // Without a Download element the OK button opens the web site itself.
    QTest::newRow("upgrade_without_download")
        << 200 << document(newer()) << Mode::Answer << false << action << QStringList {} << 1 << site << 0;
    // A file address is not handed to the browser; the web site takes its place, and the upgrade
    // is still offered.
    QTest::newRow("upgrade_with_unsafe_download")
        << 200 << document(newer(), "New.", "<Download>file:///bin/sh</Download>") << Mode::Answer << false << action
        << QStringList {} << 1 << site << 0;
    // Any version other than the running one is offered, even a lower one. Cancel is the answer
    // here, so no address may be opened.
    QTest::newRow("older_is_offered_too")
        << 200 << document("0.0.1") << Mode::Answer << false << cancel << QStringList {} << 1 << "" << 0;
    // A successful reply with nothing in it is no error: no message and no beep.
    QTest::newRow("empty_body_closes_silently")
        << 200 << QByteArray() << Mode::Answer << false << action << QStringList {} << 0 << "" << 0;
    QTest::newRow("no_content_closes_silently")
        << 204 << QByteArray() << Mode::Answer << false << action << QStringList {} << 0 << "" << 0;
    QTest::newRow("not_found") << 404 << QByteArray("<html><body>Not here</body></html>") << Mode::Answer << false
                               << action << QStringList { errorText(404) } << 0 << "" << 1;
    // The status is judged before the body. This body alone would bring up the upgrade dialog, yet
    // only the error for 404 may appear.
    QTest::newRow("not_found_even_with_a_version") << 404 << document(newer()) << Mode::Answer << false << action
                                                   << QStringList { errorText(404) } << 0 << "" << 1;
    QTest::newRow("server_error") << 500 << QByteArray("oops") << Mode::Answer << false << action
                                  << QStringList { errorText(500) } << 0 << "" << 1;
    QTest::newRow("page_without_a_version")
        << 200 << QByteArray("<html><body>Welcome</body></html>") << Mode::Answer << false << action
        << QStringList { errorText(updateWindow::NotAnUpdateDocument) } << 0 << "" << 1;
    // A version of blanks only counts as none, so the reply is reported as no update document
    // instead of being offered as an upgrade.
    QTest::newRow("empty_version") << 200 << document(" ") << Mode::Answer << false << action
                                   << QStringList { errorText(updateWindow::NotAnUpdateDocument) } << 0 << "" << 1;
    // The body never ends, so the check can only finish because the socket gives up at its size
    // limit.
    QTest::newRow("endless_body") << 200 << QByteArray() << Mode::EndlessBody << false << action
                                  << QStringList { errorText(fw::HTTPSocket::ContentTooLarge) } << 0 << "" << 1;
    // Status and body are fillers: nothing listens on the port, so the request never gets a reply.
    QTest::newRow("refused_port") << 200 << QByteArray() << Mode::Answer << true << action
                                  << QStringList { errorText(fw::HTTPSocket::ConnectionRefused) } << 0 << "" << 1;
}

void UpdateCheckTest::outcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Mode, mode);
    QFETCH(bool, refusedPort);
    QFETCH(Choice, answer);
    QFETCH(QStringList, messages);
    QFETCH(int, upgradeDialogs);
    QFETCH(QString, opened);
    QFETCH(int, beeps);

    // Replaces the address set by init(), and must do so before startCheck() sends the request.
    if (refusedPort)
        fw::setWebSiteAddress(QStringLiteral("http://127.0.0.1:%1").arg(support::HttpServer::closedPort()));
    // Queued before the window opens, since the dialog may come up as soon as the event loop runs.
    h->dialogs.messageAnswers << answer;
    QPointer<class updateWindow> w = startCheck({ status, body, mode });
    QTRY_VERIFY_WITH_TIMEOUT(!w, 20000);
    // Whole lists are compared, so an extra message fails the row just as a missing one does.
    QCOMPARE(h->dialogs.texts, messages);
    QCOMPARE(h->dialogs.messageDialogs.size(), upgradeDialogs);
    // Rows that name a download address or expect nothing do not contain the placeholder and stay
    // as they are.
    opened.replace("SITE", server->url());
    QCOMPARE(h->urls.opened, opened.isEmpty() ? QStringList() : QStringList { opened });
    QCOMPARE(h->sound.beeps, beeps);
    // A check that was not started from the self-test dialog must not bring that dialog up when it
    // ends.
    QVERIFY(!selfTestIfOpen());
}

// Checks every text and button of the upgrade dialog. The version loses the line breaks around it
// before it goes into the message, while the description keeps its blanks, tab and CR LF exactly.
void UpdateCheckTest::upgradeDialogAsWritten()
{
    const QByteArray description = "\n    Cards now come back\r\n\tsooner.  \n  ";
    h->dialogs.messageAnswers << fw::Dialogs::CancelButton;
    // A dialog that reads the window's state while it is up; the version pretty-printed on
    // a line of its own.
    QPointer<class updateWindow> w = startCheck({ 200, document("\n    " + newer() + "\n  ", description) });
    QTRY_COMPARE(h->dialogs.messageDialogs.size(), 1);
    // A reference into the harness's list, valid only while no further dialog is recorded.
    const fw::MessageDialog& d = h->dialogs.messageDialogs.first();
    QCOMPARE(d.Title, QStringLiteral("New version available!"));
    QCOMPARE(d.Message,
        "Version " + QString::fromLatin1(newer()) + " is now available. (You are using version " + App()->ShortVersion()
            + ".) This is a free upgrade. Would you like to automatically download this update (using your web "
              "browser)?");
    QCOMPARE(d.Explanation, QString::fromLatin1(description));
    QCOMPARE(d.Icon, static_cast<int>(fw::MessageDialog::GraphicQuestion));
    QCOMPARE(d.ActionButton.Caption, QStringLiteral("OK"));
    QVERIFY(d.CancelButton.Visible);
    QCOMPARE(d.CancelButton.Caption, QStringLiteral("Cancel"));
    QVERIFY(d.AlternateActionButton.Visible);
    QCOMPARE(d.AlternateActionButton.Caption, QStringLiteral("Go to Website"));
    QTRY_VERIFY(!w);
    QVERIFY(h->urls.opened.isEmpty());
    QVERIFY(h->dialogs.texts.isEmpty());
}

// The body is a plain, valid document offering a newer version, so ignoring the header would lead
// to the upgrade dialog. Counting zero such dialogs at the end rules that out.
void UpdateCheckTest::aBodyThatFailsToDecompressIsACommunicationError()
{
    // A 200 whose body is no gzip although the server says so: not an empty page that
    // closes the window silently.
    QPointer<class updateWindow> w
        = startCheck({ 200, document(newer()), Mode::Answer, -1, "Content-Encoding: gzip\r\n" });
    QTRY_VERIFY_WITH_TIMEOUT(!w, 20000);
    QCOMPARE(h->dialogs.texts, QStringList { errorText(fw::HTTPSocket::ContentUnreadable) });
    QCOMPARE(h->sound.beeps, 1);
    QCOMPARE(h->dialogs.messageDialogs.size(), 0);
}

// The third button opens the site but, unlike OK and Cancel, does not end the window. It stays
// with its text unchanged and its progress bar hidden, and sends no new request, until the user
// presses Cancel.
void UpdateCheckTest::goToWebsiteKeepsTheWindowUntilCancel()
{
    h->dialogs.messageAnswers << fw::Dialogs::AlternateActionButton;
    QPointer<class updateWindow> w = startCheck({ 200, document(newer()) });
    QTRY_COMPARE(h->urls.opened, QStringList { server->url() });
    QVERIFY(w);
    QVERIFY(w->Visible());
    QCOMPARE(w->StaticText1()->Text(), QStringLiteral("Checking for update..."));
    QVERIFY(!w->ProgressBar1()->widget()->isVisible());
    QCOMPARE(server->requests().size(), 1);
    QTest::mouseClick(w->PushButton1()->widget(), Qt::LeftButton);
    QTRY_VERIFY(!w);
    // Closing the window must neither open the site again nor repeat the dialog, so both counts
    // stay at one.
    QCOMPARE(h->urls.opened.size(), 1);
    QCOMPARE(h->dialogs.messageDialogs.size(), 1);
    QVERIFY(h->dialogs.texts.isEmpty());
}

// Four ways to close the window by hand. Any word the test does not compare with, such as "close",
// ends in its last branch, the window's close().
void UpdateCheckTest::closedWindowNeverActsOnALateReply_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel_button") << "cancel";
    QTest::newRow("escape_key") << "escape";
    QTest::newRow("return_key") << "return";
    QTest::newRow("close_box") << "close";
}

void UpdateCheckTest::closedWindowNeverActsOnALateReply()
{
    QFETCH(QString, how);
    // A newer version is held back, so a reply that was still acted on would show itself as an
    // upgrade dialog.
    QPointer<class updateWindow> w = startCheck({ 200, document(newer()), Mode::Hold });
    // The request has to be at the server before the window closes; otherwise there would be no
    // connection whose loss could be counted.
    QTRY_COMPARE(server->requests().size(), 1);
    if (how == "cancel")
        QTest::mouseClick(w->PushButton1()->widget(), Qt::LeftButton);
    else if (how == "escape")
        QTest::keyClick(w->widget(), Qt::Key_Escape);
    else if (how == "return")
        QTest::keyClick(w->widget(), Qt::Key_Return);
    else
        w->widget()->close();
    // The window may be deleted at once or a little later from the event loop. Either way it must
    // no longer count as live at this point.
    QVERIFY(!w || !w->isLive());
    // The request went with the window: the server sees its connection dropped.
    QTRY_VERIFY(!w);
    QTRY_COMPARE(server->clientDisconnects(), 1);
    server->release();
    // Goes to twice the 30 s time-out on the harness's clock, so a time-out left running would
    // have fired. The short real wait that follows lets queued events arrive.
    h->clock.advance(60000);
    QTest::qWait(50);
    QVERIFY(h->dialogs.texts.isEmpty());
    QVERIFY(h->dialogs.messageDialogs.isEmpty());
    QVERIFY(h->urls.opened.isEmpty());
    QCOMPARE(h->sound.beeps, 0);
}

// Time is moved by hand on the harness's clock, so the test does not wait 30 real seconds. 29999
// ms must change nothing, and one more makes 30000 and ends the check.
void UpdateCheckTest::silentServerTimesOutAfter30Seconds()
{
    QPointer<class updateWindow> w = startCheck({ 200, {}, Mode::NeverAnswer });
    QTRY_COMPARE(server->requests().size(), 1);
    h->clock.advance(29999);
    QVERIFY(w);
    QVERIFY(h->dialogs.texts.isEmpty());
    h->clock.advance(1);
    // Compared without waiting: the time-out is reported within the advance() call itself. Only
    // the window's deletion and the dropped connection need the event loop.
    QCOMPARE(h->dialogs.texts, QStringList { errorText(fw::HTTPSocket::TimedOut) });
    QCOMPARE(h->sound.beeps, 1);
    QTRY_VERIFY(!w);
    QTRY_COMPARE(server->clientDisconnects(), 1);
}

// The messages column counts plain messages only. A cancelled upgrade therefore gives 0, as its
// dialog is recorded in a separate list.
void UpdateCheckTest::selfTestIsGoneDuringAndAfterTheCheck_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("messages");
    QTest::newRow("empty_body") << 200 << QByteArray() << 0;
    QTest::newRow("current") << 200 << document(running()) << 1;
    QTest::newRow("upgrade_cancelled") << 200 << document(newer()) << 0;
    QTest::newRow("not_found") << 404 << QByteArray() << 1;
}

// Starts the check from the self-test dialog, which blocks until the update window has closed.
// Anything to be seen during the check has to be looked at by a timer running inside that wait.
void UpdateCheckTest::selfTestIsGoneDuringAndAfterTheCheck()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, messages);
    h->dialogs.messageAnswers << fw::Dialogs::CancelButton;
    // Held until the probe has looked; otherwise the window could be gone before the first look.
    server->setReply({ status, body, Mode::Hold });
    QVERIFY(support::Harness::chooseMenuItem(Window1(), "CheckforUpdateCheckNow"));
    QPointer<class selfTest> dialog = selfTest();

    // Looks at the screen from inside the modal wait, once the request is at the server.
    bool onlyTheUpdateWindow = false;
    // Tells a probe that never ran apart from one that ran and saw the wrong windows.
    bool looked = false;
    QTimer probe;
    probe.setInterval(10);
    // Fires every 10 ms and does nothing until the request has arrived, then looks once. Capturing
    // the locals by reference works because the timer is a local too and ends with them.
    connect(&probe, &QTimer::timeout, this, [&] {
        if (server->requests().isEmpty())
            return;
        probe.stop();
        looked = true;
        // While the check is open this call returns the existing window and starts no second one.
        QWidget* update = updateWindow()->widget();
        onlyTheUpdateWindow = !selfTestIfOpen() && update->isVisible() && QApplication::activeModalWidget() == update;
        // Has to come last: the reply closes the update window, and without it the wait would last
        // until the 20 s guard.
        server->release();
    });
    probe.start();
    // Never hang the suite: a check still open after 20 s is closed (and the test fails).
    QTimer::singleShot(20000, this, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == QLatin1String("Update"))
                w->close();
        }
    });
    // Return presses "Check for Updates"; it returns when the update window has closed.
    QTest::keyClick(dialog->widget(), Qt::Key_Return);
    QVERIFY(looked);
    QVERIFY(onlyTheUpdateWindow);
    QCOMPARE(h->dialogs.texts.size(), messages);
    QVERIFY(!selfTestIfOpen());
    // The dialog object itself must be deleted as well, not just hidden.
    QTRY_VERIFY(!dialog);
    // Searches by title because the QPointer follows only the old dialog and would not notice a
    // newly created one.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible() || w->windowTitle() != QLatin1String("Self Test"), "the dialog came back");
}

// Creates a QApplication, which the widgets need. The moc output is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(UpdateCheckTest)
#include "tst_updatecheck.moc"

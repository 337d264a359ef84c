// SPDX-License-Identifier: GPL-3.0-or-later
// A request to quit from outside (a signal, the session manager) that comes while the real
// confirmation box or open dialog is up answers it as Cancel: nothing is deleted, replaced
// or imported, and the quit goes on, settings saved, with exit code 0.
#include "core/Window1.h"
#include "framework/Application.h"
#include "framework/Dialogs.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/QuitRequests.h"
#include "framework/TextArea.h"
#include "framework/TextField.h"
#include "library/Maintenance.h"
#include "tests/support/Drive.h"
#include "tests/support/Harness.h"
#include "tests/support/Windows.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <csignal>

class QuitDuringQuestionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aQuitRequestAnswersCancel_data();
    void aQuitRequestAnswersCancel();
};

void QuitDuringQuestionsTest::aQuitRequestAnswersCancel_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("request"); // a signal, or 0 for the session manager's Quit event
    const std::pair<const char*, int> requests[]
        = { { "sigterm", SIGTERM }, { "sigint", SIGINT }, { "sighup", SIGHUP }, { "session_quit", 0 } };
    for (const char* question : { "delete_test", "replace_test", "delete_card", "import" }) {
        for (const auto& [name, request] : requests)
            QTest::addRow("%s_%s", question, name) << QString::fromLatin1(question) << request;
    }
}

void QuitDuringQuestionsTest::aQuitRequestAnswersCancel()
{
    QFETCH(QString, question);
    QFETCH(int, request);
    support::Harness h;
    h.config.writeData(QStringLiteral("testindex.txt"), "Bridge Bids\nSpanish\nFrench\n");
    h.config.writeData(QStringLiteral("Spanish.txt"), "uno\tone\ndos\ttwo\n");
    h.config.writeData(QStringLiteral("French.txt"), "un\tone\n");
    h.start();
    QVERIFY(support::chooseMenuItem(Window1(), QStringLiteral("MaintenanceShowMaintenance")));
    QPointer<class Maintenance> m = Maintenance();
    support::clickRow(m->Tests(), 1);
    QCOMPARE(m->TestName()->Text(), QStringLiteral("Spanish"));
    QMap<QString, QByteArray> before = h.config.snapshot();
    before.remove(QStringLiteral("torvane.txt"));

    // The real boxes and dialogs from here on.
    fw::setDialogs(nullptr);
    fw::HandleQuitSignals();
    bool asked = false;
    support::whenModal([&](QWidget*) {
        asked = true;
        if (request)
            ::raise(request);
        else
            QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
    });
    QTimer::singleShot(0, qApp, [&] {
        if (question == QLatin1String("delete_test")) {
            m->DeleteTest()->Push();
        } else if (question == QLatin1String("replace_test")) {
            m->QField()->setText(QStringLiteral("tres"));
            m->AField()->setText(QStringLiteral("three"));
            m->AddQA()->Push();
            m->SaveTest()->Push();
        } else if (question == QLatin1String("delete_card")) {
            support::clickRow(m->TestLB(), 0);
            m->DeleteQA()->Push();
            // Answered Cancel, the card is still there while the window is.
            if (m)
                QCOMPARE(m->TestLB()->ListCount(), 2);
        } else {
            m->LoadTestFile()->Push();
        }
    });
    // The program's own event loop, which the quit ends.
    const int code = QCoreApplication::exec();
    fw::StopHandlingQuitSignals();
    QVERIFY(asked);
    QCOMPARE(code, 0);
    QVERIFY(fw::quitRequested());

    QMap<QString, QByteArray> after = h.config.snapshot();
    // The quit saved the settings, as it always does.
    QVERIFY(after.take(QStringLiteral("torvane.txt")).contains("#MyMode "));
    QCOMPARE(after, before);
}

QTEST_MAIN(QuitDuringQuestionsTest)
#include "tst_quitduringquestions.moc"

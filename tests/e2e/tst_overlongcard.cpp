// SPDX-License-Identifier: GPL-3.0-or-later
// A card of ten megabytes, as a user could import one: Start shows it at once, and the
// program goes on answering (Stop, the close request).
#include "tests/support/Desktop.h"
#include "tests/support/FilmPixels.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

constexpr int kPanelHeight = 323;

using support::FilmPixels::filmCorners;
using support::FilmPixels::textPixels;

// Lines of text across the screen can cover one of the points.
bool filmShows()
{
    return filmCorners(support::Desktop::screenshot()) >= 3;
}

bool filmGone()
{
    return filmCorners(support::Desktop::screenshot()) == 0;
}

} // namespace

class OverlongCardTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startShowsItAndStopWorks_data();
    void startShowsItAndStopWorks();
};

void OverlongCardTest::startShowsItAndStopWorks_data()
{
    QTest::addColumn<QByteArray>("piece");
    QTest::addColumn<QByteArray>("mode");
    const QByteArray sentence("Two spades shows a strong hand. ");
    QTest::newRow("without_blanks") << QByteArray("x") << QByteArray("See");
    QTest::newRow("with_blanks") << sentence << QByteArray("See");
    // Spoken too: the speech starts with the card and Stop cuts it off.
    QTest::newRow("without_blanks_spoken") << QByteArray("x") << QByteArray("SeeHear");
    QTest::newRow("with_blanks_spoken") << sentence << QByteArray("SeeHear");
}

void OverlongCardTest::startShowsItAndStopWorks()
{
    QFETCH(QByteArray, piece);
    QFETCH(QByteArray, mode);
    support::Desktop desktop;
    QByteArray question = piece.repeated(10 * 1024 * 1024 / piece.size() + 1);
    question.truncate(10 * 1024 * 1024);
    desktop.writeData("testindex.txt", "Bridge Bids\nHuge\n");
    desktop.writeData("Huge.txt", question + "\tA short answer.\n");
    desktop.writeData("torvane.txt",
        "#Window1Position 100,120\n#MyMode " + mode
            + "\n#SpeakingRate 180\n#ThisInterval 60000\n#MyLaser False\n#MyShuffle False\n");
    QVERIFY(desktop.startProgram());
    const quint32 panel = support::Desktop::findWindow("Torvane Control Panel");
    QVERIFY(panel);
    // Start-up is over once the panel sits where it was left and the heart, made last, shows.
    QVERIFY(support::Desktop::waitFor(
        [panel] { return support::Desktop::windowGeometry(panel).topLeft() == QPoint(120, 100); }));
    QVERIFY(support::Desktop::waitFor(support::Desktop::heartInTheTray));

    // Choose "Huge", the second row; reading its card is done once Start can be pressed.
    support::Desktop::clickContent(panel, kPanelHeight, 40, 62);
    QElapsedTimer sinceStart;
    support::Desktop::clickContent(panel, kPanelHeight, 60, 293);
    sinceStart.start();
    QVERIFY(support::Desktop::waitFor([] { return filmShows() && textPixels(support::Desktop::screenshot()) > 200; }));
    const qint64 shownAfter = sinceStart.elapsed();
    support::Desktop::saveScreenshot(QStringLiteral("overlongcard-%1").arg(QTest::currentDataTag()));
    // Wide of the painting's own tens of milliseconds, so a busy machine does not fail it.
    QVERIFY2(shownAfter < 2000, qPrintable(QString::number(shownAfter)));

    support::Desktop::clickContent(panel, kPanelHeight, 200, 293);
    QVERIFY(support::Desktop::waitFor(filmGone));
    QVERIFY(support::Desktop::requestClose(panel));
    QCOMPARE(desktop.waitForExit(), 0);
}

QTEST_MAIN(OverlongCardTest)
#include "tst_overlongcard.moc"

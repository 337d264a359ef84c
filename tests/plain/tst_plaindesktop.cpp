// SPDX-License-Identifier: GPL-3.0-or-later
// The program on a plain X desktop, without a compositing manager (as under openbox or i3):
// translucency would show black there, so the overlay must never cover the desktop but for
// the band of its text. Then a compositing manager started later, and stopped again.
#include "tests/support/Desktop.h"
#include "tests/support/FilmPixels.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

using namespace support::FilmPixels;
using support::Desktop;

namespace {

// A desktop of one colour that neither the film nor black is.
const QRgb kDesktop = qRgb(0x40, 0x80, 0xc0);
// The control panel's place (from the settings below) and the tray's band at the top right.
const QRect kPanel(100, 440, 270, 360);
const QRect kTray(1280 - 400, 0, 400, 30);

//! The rows of a band of opaque film that spans the screen, none when there is none.
QList<int> opaqueBand()
{
    return filmRows(Desktop::screenshot(), true);
}

} // namespace

class PlainDesktopTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void nothingCoversTheDesktopAfterStartUp();
    void startShowsTheQuestionInABandOfOpaqueFilm();
    void downGivesTheWholeDesktopBack();
    void aCompositorStartedLaterIsFollowed();
    void aCompositorThatStopsLeavesNoBlackScreen();

private:
    void key(const char* name);
    //! The screen but for the panel and the tray equals the desktop before the program.
    bool desktopAsBefore(const QList<QRect>& alsoLeftOut = {});

    Desktop m_program;
    QImage m_before;
    quint32 m_panel = 0;
    int m_menuBar = 0;
    QProcess m_compositor;
};

void PlainDesktopTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(!Desktop::compositorRunning(),
        "needs a desktop without a compositing manager: scripts/desktop-session.sh --no-compositor");
    QVERIFY(Desktop::setRootColour(kDesktop));
    m_before = Desktop::screenshot();
    QCOMPARE(m_before.pixel(640, 200), kDesktop);
    m_program.writeData("testindex.txt", "Bridge Bids\n");
    m_program.writeData("torvane.txt",
        "#Window1Position 440,100\n#MyMode See\n#SpeakingRate 180\n#ThisInterval 3000\n#MyLaser False\n"
        "#MyShuffle False\n");
    QVERIFY(m_program.startProgram());
    if (qEnvironmentVariable("TORVANE_SESSION_AUDIO") == QLatin1String("no")) {
        const quint32 box = Desktop::findWindow(QStringLiteral("Torvane"));
        QVERIFY(box);
        QVERIFY(Desktop::xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(box),
            QStringLiteral("key"), QStringLiteral("Return") }));
    }
    m_panel = Desktop::findWindow(QStringLiteral("Torvane Control Panel"));
    QVERIFY(m_panel);
    QTRY_COMPARE_WITH_TIMEOUT(Desktop::windowGeometry(m_panel).topLeft(), kPanel.topLeft(), 10000);
    m_menuBar = Desktop::windowGeometry(m_panel).height() - 323;
}

void PlainDesktopTest::cleanupTestCase()
{
    if (m_compositor.state() != QProcess::NotRunning) {
        m_compositor.terminate();
        m_compositor.waitForFinished(5000);
    }
    if (m_panel) {
        QVERIFY(Desktop::requestClose(m_panel));
        QCOMPARE(m_program.waitForExit(), 0);
    }
    Desktop::setRootColour(qRgb(0, 0, 0));
}

void PlainDesktopTest::key(const char* name)
{
    QVERIFY(Desktop::xdotool({ QStringLiteral("key"), QString::fromLatin1(name) }));
}

bool PlainDesktopTest::desktopAsBefore(const QList<QRect>& alsoLeftOut)
{
    return changedPixels(m_before, Desktop::screenshot(), QList<QRect> { kPanel, kTray } + alsoLeftOut) == 0;
}

void PlainDesktopTest::nothingCoversTheDesktopAfterStartUp()
{
    // The heart comes last in start-up, after the overlay was made and shown.
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::heartInTheTray(), 10000);
    Desktop::saveScreenshot(QStringLiteral("plain-1-started"));
    QVERIFY(desktopAsBefore());
    QVERIFY(opaqueBand().isEmpty());
}

void PlainDesktopTest::startShowsTheQuestionInABandOfOpaqueFilm()
{
    QVERIFY(Desktop::click(m_panel, 40, m_menuBar + 45));
    QVERIFY(Desktop::click(m_panel, 60, m_menuBar + 293));
    QTRY_VERIFY_WITH_TIMEOUT(!opaqueBand().isEmpty(), 10000);
    const QImage shot = Desktop::screenshot();
    Desktop::saveScreenshot(QStringLiteral("plain-2-question"));
    const QList<int> rows = filmRows(shot, true);
    const QRect band(0, rows.first(), shot.width(), rows.last() - rows.first() + 1);
    // One band, around the screen's middle, not the screen: no desktop shows inside it.
    int desktopInBand = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            desktopInBand += (shot.pixel(x, y) & 0xffffff) == (kDesktop & 0xffffff) ? 1 : 0;
    QCOMPARE(desktopInBand, 0);
    QVERIFY2(band.height() < shot.height() / 2, qPrintable(QString::number(band.height())));
    QVERIFY(band.contains(shot.width() / 2, shot.height() / 2 - 40));
    // Readable: black glyphs on the opaque film, inside the band only.
    int glyphs = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            glyphs += (qRed(shot.pixel(x, y)) + qGreen(shot.pixel(x, y)) + qBlue(shot.pixel(x, y)) < 60) ? 1 : 0;
    QVERIFY2(glyphs > 2000, qPrintable(QString::number(glyphs)));
    // Above and below it the desktop is as it was.
    QVERIFY(desktopAsBefore({ band }));
}

void PlainDesktopTest::downGivesTheWholeDesktopBack()
{
    key("Down");
    QTRY_VERIFY_WITH_TIMEOUT(desktopAsBefore(), 10000);
    Desktop::saveScreenshot(QStringLiteral("plain-3-waiting"));
    // The next card comes back the same way.
    QTRY_VERIFY_WITH_TIMEOUT(!opaqueBand().isEmpty(), 10000);
    key("Down");
    QTRY_VERIFY_WITH_TIMEOUT(desktopAsBefore(), 10000);
}

void PlainDesktopTest::aCompositorStartedLaterIsFollowed()
{
    // The next card shows before the compositor comes, then turns to the translucent film.
    QTRY_VERIFY_WITH_TIMEOUT(!opaqueBand().isEmpty(), 10000);
    m_compositor.start(QStringLiteral("xcompmgr"), {});
    QVERIFY(m_compositor.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(Desktop::compositorRunning(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(filmCorners(Desktop::screenshot()), 4, 10000);
    Desktop::saveScreenshot(QStringLiteral("plain-4-composited"));
    QVERIFY(opaqueBand().isEmpty());
    QVERIFY(textPixels(Desktop::screenshot()) > 200);

    // Put away and brought back, it shows as any composited overlay does.
    key("Down");
    QTRY_COMPARE_WITH_TIMEOUT(filmCorners(Desktop::screenshot()), 0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(filmCorners(Desktop::screenshot()), 4, 10000);
}

void PlainDesktopTest::aCompositorThatStopsLeavesNoBlackScreen()
{
    m_compositor.terminate();
    QVERIFY(m_compositor.waitForFinished(5000));
    QTRY_VERIFY_WITH_TIMEOUT(!Desktop::compositorRunning(), 10000);
    // The card stays up, in its band again; the rest of the desktop shows.
    QTRY_VERIFY_WITH_TIMEOUT(!opaqueBand().isEmpty(), 10000);
    const QList<int> rows = opaqueBand();
    QTRY_VERIFY_WITH_TIMEOUT(
        desktopAsBefore({ QRect(0, rows.first(), m_before.width(), rows.last() - rows.first() + 1) }), 10000);
    Desktop::saveScreenshot(QStringLiteral("plain-5-compositor-gone"));
    key("Down");
    QTRY_VERIFY_WITH_TIMEOUT(desktopAsBefore(), 10000);
}

QTEST_MAIN(PlainDesktopTest)
#include "tst_plaindesktop.moc"

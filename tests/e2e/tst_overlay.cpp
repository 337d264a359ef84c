// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay on a real X server with a compositor: it shows nothing until painted, keeps
// neither the keyboard nor the mouse, and its painting shows the film and the text.
#include "core/Module1.h"
#include "core/MyOverlayWindowMBS.h"
#include "kit/CGContextMBS.h"
#include "tests/support/ScreenMarker.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

//! A normal window under the overlay: a text field that takes typing and an area that
//! counts clicks.
class Desk final : public QWidget
{
public:
    // The stretch under the field leaves the lower part bare, so presses there reach the Desk
    // itself and are counted instead of going to the field.
    Desk()
    {
        auto* layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        layout->addWidget(field);
        layout->addStretch();
        setGeometry(100, 100, 420, 300);
        setWindowTitle(QStringLiteral("desk"));
    }

    QLineEdit* field = nullptr;
    int clicks = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Stripes, so that a shifted or darkened screen shows.
        QPainter painter(this);
        for (int x = 0; x < width(); x += 20)
            painter.fillRect(x, 0, 10, height(), QColor(30 + x % 200, 120, 200));
    }
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

// RGB32 gives one 32-bit QRgb per pixel, the layout differingPixels relies on when it casts the
// scan lines.
QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

//! Pixels that differ, but for those of the leftOut rectangle.
int differingPixels(const QImage& a, const QImage& b, const QRect& leftOut)
{
    // Images of unequal size can't be compared row by row, so all of a's pixels count as
    // different.
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        // The mask drops the top byte, which holds no colour in RGB32. The rectangle is looked up
        // only for pixels that differ.
        for (int x = 0; x < a.width(); ++x)
            count += (ra[x] & 0xffffff) != (rb[x] & 0xffffff) && !leftOut.contains(x, y);
    }
    return count;
}

// Blocks for up to ten seconds without running this process's event loop, so input the command
// causes is handled only once the caller waits in Qt. Gives -1, with output untouched, if the
// command can't start or doesn't finish in time.
int run(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return -1;
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return process.exitCode();
}

// Finds the overlay by its window type: Desk is a plain window, not a Qt::Tool. Null if there is
// none, which initTestCase rules out before the tests dereference the result.
QWidget* overlayWidget()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowType() == Qt::Tool)
            return widget;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the slots in the order declared, and they share one desk and one overlay: the
// unpainted screen must be checked before the painting slot, and hiding comes last.
class TestOverlayOnX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void nothingShowsAfterStartUp();
    void panelKeepsTheKeyboard();
    void clicksGoThrough();
    void paintingShowsFilmAndText();
    void hideGivesTheScreenBack();

private:
    std::unique_ptr<Desk> m_desk;
    std::unique_ptr<support::ScreenMarker> m_marker;
    // The screen with the desk but no overlay yet, the reference for every later comparison.
    QImage m_before;
    QString m_xdotool;
};

void TestOverlayOnX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run through scripts/desktop-session.sh)");
    m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    QVERIFY2(!m_xdotool.isEmpty(), "xdotool is missing");

    // A blinking text cursor would make two grabs of the same screen differ.
    QApplication::setCursorFlashTime(0);
    // Marker and desk must both be up, and the desk active, before the reference grab; otherwise
    // their own appearance would count as a difference.
    m_marker = std::make_unique<support::ScreenMarker>();
    m_desk = std::make_unique<Desk>();
    m_desk->show();
    m_desk->activateWindow();
    m_desk->field->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(m_desk.get()));
    QVERIFY(m_marker->screenCaughtUp());
    m_before = grabScreen();

    // As the program's start-up does.
    Module1::Initialise();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    Module1::UserScreenWidth = available.width();
    Module1::UserScreenHeight = available.height();
    // Integer division: a width of 1280 gives 3.
    Module1::Scale = Module1::UserScreenWidth / 340;
    Module1::w = std::make_unique<MyOverlayWindowMBS>();
    QCOMPARE(Module1::w->Create(0, 20, Module1::UserScreenWidth, Module1::UserScreenHeight + 20), 0);
    Module1::w->Show();
    // Shown twice on purpose: a repeated Show must leave the same state as a single one.
    Module1::w->Show();
    QVERIFY(overlayWidget());
    QVERIFY(QTest::qWaitForWindowExposed(overlayWidget()));
    QVERIFY(m_marker->screenCaughtUp());
}

void TestOverlayOnX::cleanupTestCase()
{
    Module1::Finalise();
    m_desk.reset();
    m_marker.reset();
}

void TestOverlayOnX::nothingShowsAfterStartUp()
{
    const QImage now = grabScreen();
    QCOMPARE(differingPixels(m_before, now, m_marker->geometry()), 0);
}

void TestOverlayOnX::panelKeepsTheKeyboard()
{
    QVERIFY(m_desk->isActiveWindow());
    // Qt's own idea of the focus comes first, then the X server's, since the two can disagree.
    QCOMPARE(QGuiApplication::focusWindow(), m_desk->windowHandle());
    QString focused;
    QCOMPARE(run(m_xdotool, { QStringLiteral("getwindowfocus") }, &focused), 0);
    QCOMPARE(focused.toULongLong(), static_cast<qulonglong>(m_desk->winId()));

    m_desk->field->clear();
    QCOMPARE(run(m_xdotool,
                 { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("bid") }),
        0);
    QTRY_COMPARE(m_desk->field->text(), QStringLiteral("bid"));
    // The reference grab has an empty field, so text left here would make the exact comparison in
    // hideGivesTheScreenBack fail.
    m_desk->field->clear();

    // Showing it again, as each new card does, changes nothing either.
    Module1::w->Show();
    QVERIFY(m_marker->screenCaughtUp());
    QVERIFY(m_desk->isActiveWindow());
}

void TestOverlayOnX::clicksGoThrough()
{
    // The desk's centre is (309, 249), so this is (309, 309), well below the text field.
    const QPoint inside = m_desk->geometry().center() + QPoint(0, 60);
    // Without this, a click landing beside the overlay would pass and prove nothing.
    QVERIFY(overlayWidget()->geometry().contains(inside));
    const int before = m_desk->clicks;
    QCOMPARE(run(m_xdotool,
                 { QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(inside.x()),
                     QString::number(inside.y()), QStringLiteral("click"), QStringLiteral("1") }),
        0);
    QTRY_COMPARE(m_desk->clicks, before + 1);
}

void TestOverlayOnX::paintingShowsFilmAndText()
{
    Module1::TheText = QStringLiteral("Which card do you lead against three no trump?");
    Module1::w->drawwindow();
    QVERIFY(m_marker->screenCaughtUp());
    const QImage now = grabScreen();
    if (qEnvironmentVariableIsSet("TORVANE_SHOT_DIR"))
        now.save(qEnvironmentVariable("TORVANE_SHOT_DIR") + QStringLiteral("/overlay.png"));

    // Film over what was there: the film's premultiplied colour plus 60 % of the screen below.
    const QRgb film = qPremultiply(qRgba(247, 230, 84, 102));
    // Clipped to the screen, because the overlay starts 20 pixels down and may reach past the
    // bottom edge.
    const QRect covered = overlayWidget()->geometry() & now.rect();
    // In screen coordinates: a height of 720 gives 380, so rows 181 to 419 are left out of the
    // film check.
    const int middle = 20 + Module1::w->Height() / 2;
    int wrong = 0;
    int sampled = 0;
    for (int y = covered.top(); y <= covered.bottom(); y += 7) {
        // The text sits in the band above the middle.
        if (y > middle - 200 && y < middle + 40)
            continue;
        // Steps of 7 don't divide the stripes' period of 20, so both stripes and gaps get sampled.
        for (int x = covered.left(); x <= covered.right(); x += 7) {
            if (m_marker->geometry().contains(x, y))
                continue;
            const QRgb under = m_before.pixel(x, y);
            const QRgb shown = now.pixel(x, y);
            // The film's premultiplied green is 92; over a stripe's green of 120 that gives 92 +
            // 120 * 153 / 255 = 164.
            const auto expect = [](int filmPart, int below) { return filmPart + below * (255 - 102) / 255; };
            ++sampled;
            // The tolerance of 3 absorbs rounding in the blending. A pixel counts once, however
            // many channels are off.
            wrong += qAbs(qRed(shown) - expect(qRed(film), qRed(under))) > 3
                || qAbs(qGreen(shown) - expect(qGreen(film), qGreen(under))) > 3
                || qAbs(qBlue(shown) - expect(qBlue(film), qBlue(under))) > 3;
        }
    }
    // Keeps the zero below from passing merely because hardly any pixel was looked at.
    QVERIFY(sampled > 10000);
    QCOMPARE(wrong, 0);
    // The strip above the overlay is untouched.
    QCOMPARE(now.pixel(640, 5), m_before.pixel(640, 5));

    // Film alone can't be this dark: even over black it leaves red at about 99 and green at 92, so
    // these pixels come from the text.
    int black = 0;
    for (int y = middle - 200; y < middle + 40; ++y) {
        for (int x = covered.left(); x <= covered.right(); ++x) {
            const QRgb shown = now.pixel(x, y);
            black += qRed(shown) < 40 && qGreen(shown) < 40 && qBlue(shown) < 40;
        }
    }
    QVERIFY2(black > 500, qPrintable(QString::number(black)));
}

void TestOverlayOnX::hideGivesTheScreenBack()
{
    Module1::w->Hide();
    Module1::w->Hide();
    QVERIFY(m_marker->screenCaughtUp());
    // An exact match again, with no tolerance: film or text left anywhere outside the marker fails
    // it.
    QCOMPARE(differingPixels(m_before, grabScreen(), m_marker->geometry()), 0);
    QVERIFY(m_desk->isActiveWindow());
}

QTEST_MAIN(TestOverlayOnX)
#include "tst_overlay.moc"

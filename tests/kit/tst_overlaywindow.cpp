// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/CGContextMBS.h"
#include "kit/OverlayWindowMBS.h"

#include <QApplication>
#include <QBackingStore>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>

namespace {

// Checks the overlay window and its drawing context from the outside: creation and refusal,
// showing and hiding, painting, handles and the text band. Tests build their overlays on the
// stack, call Create, and then look at two sides, the values the overlay reports and the Qt tool
// window found through overlayWidget(). That search goes over the application's top-level widgets,
// so a test must have just one created overlay alive when it asks, and earlier ones must have
// taken their windows with them. Painting goes through the shared context, with Flush before the
// window is examined.
QWidget* overlayWidget();

// Counts the bounds notifications and notes the position read from the window itself, so a test
// can tell both that a change was reported and which move it belonged to.
class CountingOverlay final : public kit::OverlayWindowMBS
{
public:
    void Event_WindowBoundsChanged() override
    {
        ++boundsChanges;
        where = overlayWidget()->pos();
    }
    int boundsChanges = 0;
    //! Where the window was at the last change.
    QPoint where;
};

//! The overlay's own top-level widget, the one tool window.
QWidget* overlayWidget()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowType() == Qt::Tool)
            return widget;
    }
    // No tool window is a valid answer: createRefuses relies on it to prove that a refused Create
    // leaves no window behind.
    return nullptr;
}

// Rows are read as raw 32-bit pixels, so the image must be in a 32-bit format, and value must be
// premultiplied when the image is. An image without pixels passes, so a caller that cares has to
// check the size as well.
bool allPixels(const QImage& image, QRgb value)
{
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != value)
                return false;
        }
    }
    return true;
}

// Compares the four channels separately, alpha included, because blending may round by one: with
// the default tolerance 98 and 99 match, 98 and 100 do not.
bool near(QRgb a, QRgb b, int tolerance = 1)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance && qAbs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

} // namespace

// Qt Test runs the private slots in the order declared. createRefuses_data just supplies rows:
// createRefuses runs once for each of them.
class TestOverlayWindow : public QObject
{
    Q_OBJECT

private slots:
    void createShowsNothingUntilPainted();
    void buffersAreMadeByTheFirstPainting();
    void createRefuses_data();
    void createRefuses();
    void failedOverlayIsHarmless();
    void neverTakesFocusOrInput();
    void showAndHideRepeat();
    void boundsChangesAfterCreateOnly();
    void contextUsesQuartzCoordinates();
    void contextFillIsPremultiplied();
    void flushPutsTheImageOnScreen();
    void handlesFindLiveContextsOnly();
    void textBandIsTheTextWidenedToTheFullWidth();
};

void TestOverlayWindow::createShowsNothingUntilPainted()
{
    kit::OverlayWindowMBS overlay;
    QCOMPARE(overlay.Create(0, 20, 320, 200), 0);
    QCOMPARE(overlay.Width(), 320);
    QCOMPARE(overlay.Height(), 200);
    QWidget* widget = overlayWidget();
    QVERIFY(widget);
    // top counts from the top of the screen.
    QCOMPARE(widget->geometry(),
        QRect(QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(0, 20), QSize(320, 200)));
    // Show is called twice to prove that repeating it on a visible overlay changes nothing.
    overlay.Show();
    overlay.Show();
    QVERIFY(widget->isVisible());

    // Even with nothing painted, image() gives a fully transparent picture of the window's size.
    const QImage& image = overlay.Context()->image();
    QCOMPARE(image.size(), QSize(320, 200));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QVERIFY(allPixels(image, 0));
    // grab() renders the widget afresh, so this covers its paint code as well as the context's
    // image.
    QVERIFY(allPixels(widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), 0));
}

// An empty overlay, shown for the whole run, holds no window-sized buffer of its own nor of
// Qt's; the first painting makes both, at the window's size.
void TestOverlayWindow::buffersAreMadeByTheFirstPainting()
{
    kit::OverlayWindowMBS overlay;
    QCOMPARE(overlay.Create(0, 20, 320, 200), 0);
    overlay.Show();
    overlay.Show();
    QWidget* widget = overlayWidget();
    // The window has to be exposed first; before that an empty backing store would prove nothing.
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    const std::shared_ptr<kit::CGContextMBS> context = overlay.Context();
    // Clearing what is clear paints nothing.
    const kit::CGRectMBS all = kit::CGMakeRectMBS(0, 0, 320, 200);
    context->ClearRect(all);
    context->Flush();
    // Lets any repaint that Flush may have queued run now, so that the empty backing store below
    // is not just a matter of timing.
    QCoreApplication::processEvents();
    QVERIFY(!context->hasSurface());
    QVERIFY(widget->backingStore()->size().isEmpty());

    context->ClearRect(all);
    context->SetRGBFillColor(1, 0, 0, 0.5);
    // Half-opaque red over a clear surface: 0.5 * 255 = 127.5 rounds to 128 for alpha, and
    // premultiplied red is 128 too. A second blend of the same fill would give about 192, so the
    // exact value also shows that it was applied once.
    context->FillRect(all);
    context->Flush();
    QVERIFY(context->hasSurface());
    // The context has its surface as soon as the fill has run, but Qt's backing store gets its
    // size with the repaint, hence the retry.
    QTRY_COMPARE(widget->backingStore()->size(), QSize(320, 200));
    QVERIFY(allPixels(context->image(), qRgba(128, 0, 0, 128)));
    QVERIFY(allPixels(
        widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), qRgba(128, 0, 0, 128)));
}

void TestOverlayWindow::createRefuses_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // One bad dimension is enough for a refusal, even when the other is good.
    QTest::newRow("no_width") << 0 << 100;
    QTest::newRow("no_height") << 100 << 0;
    QTest::newRow("negative") << -5 << -5;
}

void TestOverlayWindow::createRefuses()
{
    QFETCH(int, width);
    QFETCH(int, height);
    kit::OverlayWindowMBS overlay;
    QVERIFY(overlay.Create(0, 0, width, height) != 0);
    QVERIFY(!overlayWidget());

    // A second Create is refused and must leave the first window's size alone: 50 stays, 60 is not
    // taken over.
    kit::OverlayWindowMBS twice;
    QCOMPARE(twice.Create(0, 0, 50, 50), 0);
    QVERIFY(twice.Create(0, 0, 60, 60) != 0);
    QCOMPARE(twice.Width(), 50);
}

void TestOverlayWindow::failedOverlayIsHarmless()
{
    kit::OverlayWindowMBS overlay;
    QVERIFY(overlay.Create(0, 0, 0, 0) != 0);
    overlay.Show();
    overlay.Hide();
    // Context() gives an object even when Create has failed, so callers can draw without checking;
    // there are no pixels to work on and image() stays null.
    const std::shared_ptr<kit::CGContextMBS> context = overlay.Context();
    QVERIFY(context);
    const kit::CGRectMBS all = kit::CGMakeRectMBS(0, 0, 100, 100);
    context->ClearRect(all);
    context->SetRGBFillColor(1, 0, 0, 1);
    context->FillRect(all);
    context->Flush();
    QVERIFY(context->image().isNull());
    QCOMPARE(overlay.Width(), 0);
}

void TestOverlayWindow::neverTakesFocusOrInput()
{
    // The offscreen platform activates every window it shows, whatever its flags, so the
    // focus itself is checked on a real X server (tests/e2e); here, what asks for it.
    kit::OverlayWindowMBS overlay;
    QCOMPARE(overlay.Create(0, 20, 400, 300), 0);
    overlay.Show();
    QWidget* widget = overlayWidget();
    QVERIFY(widget);
    // The flags are read from the native window's handle, which exists once the widget has been
    // shown.
    const Qt::WindowFlags flags = widget->windowHandle()->flags();
    // testFlag wants every bit of a flag set, which matters for Qt::Tool, a value of several bits.
    for (Qt::WindowType flag : { Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint,
             Qt::WindowDoesNotAcceptFocus, Qt::WindowTransparentForInput, Qt::BypassWindowManagerHint })
        QVERIFY2(flags.testFlag(flag), qPrintable(QString::number(flag, 16)));
    QVERIFY(widget->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(widget->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    // With this attribute off, the overlay does not keep the application running after the last
    // ordinary window closes.
    QVERIFY(!widget->testAttribute(Qt::WA_QuitOnClose));
}

void TestOverlayWindow::showAndHideRepeat()
{
    kit::OverlayWindowMBS overlay;
    // Hide before Create, when there is no window yet, must do nothing.
    overlay.Hide();
    QCOMPARE(overlay.Create(0, 20, 100, 100), 0);
    QWidget* widget = overlayWidget();
    overlay.Hide();
    QVERIFY(!widget->isVisible());
    overlay.Show();
    overlay.Show();
    QVERIFY(widget->isVisible());
    QVERIFY(overlay.isShown());
    overlay.Hide();
    overlay.Hide();
    QVERIFY(!widget->isVisible());
    QVERIFY(!overlay.isShown());
    overlay.Show();
    QVERIFY(widget->isVisible());
}

void TestOverlayWindow::boundsChangesAfterCreateOnly()
{
    CountingOverlay overlay;
    QCOMPARE(overlay.Create(0, 20, 300, 200), 0);
    overlay.Show();
    overlay.Show();
    QWidget* widget = overlayWidget();
    QVERIFY(QTest::qWaitForWindowExposed(widget));

    // Events come in order: once the resize has arrived, whatever showing it raised has too.
    widget->resize(250, 150);
    QTRY_COMPARE(overlay.Width(), 250);
    // Still one: neither Create nor the two Show calls were reported, just the resize.
    QCOMPARE(overlay.boundsChanges, 1);
    QCOMPARE(overlay.Height(), 150);
    // The context follows the new window size without another Create.
    QCOMPARE(overlay.Context()->image().size(), QSize(250, 150));

    const QPoint moved = widget->pos() + QPoint(10, 0);
    widget->move(moved);
    QTRY_COMPARE(overlay.boundsChanges, 2);
    QCOMPARE(overlay.Width(), 250);

    // The same geometry again is no change: the next real one is counted as the third.
    widget->setGeometry(widget->geometry());
    widget->move(moved + QPoint(5, 0));
    // Waits for the position rather than the count, so the last move has arrived before counting.
    // Had the repeated geometry been reported, the count would then be 4.
    QTRY_COMPARE(overlay.where, moved + QPoint(5, 0));
    QCOMPARE(overlay.boundsChanges, 3);
}

void TestOverlayWindow::contextUsesQuartzCoordinates()
{
    kit::OverlayWindowMBS overlay;
    QCOMPARE(overlay.Create(0, 0, 100, 50), 0);
    const std::shared_ptr<kit::CGContextMBS> context = overlay.Context();
    context->SetRGBFillColor(1, 0, 0, 1);
    // The bottom left corner, 10 wide and 5 high.
    context->FillRect(kit::CGMakeRectMBS(0, 0, 10, 5));
    const QImage& image = context->image();
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Image rows count from the top: with a window 50 high, the strip from 0 to 5 above
            // the bottom edge is rows 45 to 49.
            const bool inside = x < 10 && y >= 45;
            QCOMPARE(image.pixel(x, y), inside ? qRgba(255, 0, 0, 255) : 0u);
        }
    }
    // Clears columns 0 to 4 of the lowest two rows, 48 and 49. The pixels checked lie on both
    // sides of that edge, and the image reference taken above must show the later painting.
    context->ClearRect(kit::CGMakeRectMBS(0, 0, 5, 2));
    QCOMPARE(image.pixel(0, 49), 0u);
    QCOMPARE(image.pixel(4, 48), 0u);
    QCOMPARE(image.pixel(5, 49), qRgba(255, 0, 0, 255));
    QCOMPARE(image.pixel(0, 47), qRgba(255, 0, 0, 255));
    context->ClearRect(kit::CGMakeRectMBS(0, 0, 100, 50));
    QVERIFY(allPixels(context->image(), 0));
}

void TestOverlayWindow::contextFillIsPremultiplied()
{
    kit::OverlayWindowMBS overlay;
    QCOMPARE(overlay.Create(0, 0, 64, 48), 0);
    const std::shared_ptr<kit::CGContextMBS> context = overlay.Context();
    const kit::CGRectMBS all = kit::CGMakeRectMBS(0, 0, 64, 48);
    context->ClearRect(all);
    context->SetRGBFillColor(247.0 / 255, 230.0 / 255, 84.0 / 255, 0.4);
    context->FillRect(all);
    // 0.4 * 255 = 102, so premultiplying (247, 230, 84) gives (99, 92, 34). The context starts
    // from fractions and may round differently, which is why near() is used.
    const QRgb film = qPremultiply(qRgba(247, 230, 84, 102));
    const QImage& image = context->image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(near(image.pixel(x, y), film), qPrintable(QString::number(image.pixel(x, y), 16)));
    }
}

void TestOverlayWindow::flushPutsTheImageOnScreen()
{
    kit::OverlayWindowMBS overlay;
    QCOMPARE(overlay.Create(0, 20, 120, 80), 0);
    overlay.Show();
    QWidget* widget = overlayWidget();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    const std::shared_ptr<kit::CGContextMBS> context = overlay.Context();
    context->SetRGBFillColor(0, 0, 1, 1);
    context->FillRect(kit::CGMakeRectMBS(0, 0, 120, 80));
    context->Flush();
    // What the window system has for the window, not a fresh rendering of the widget.
    QScreen* screen = widget->screen();
    QTRY_COMPARE(screen->grabWindow(widget->winId()).toImage().pixel(60, 40), qRgb(0, 0, 255));

    // Painting on a hidden overlay is what the next Show displays.
    overlay.Hide();
    // A different colour from before, so the old blue picture cannot pass for the new one.
    context->SetRGBFillColor(0, 1, 0, 1);
    context->FillRect(kit::CGMakeRectMBS(0, 0, 120, 80));
    context->Flush();
    overlay.Show();
    QTRY_COMPARE(screen->grabWindow(widget->winId()).toImage().pixel(60, 40), qRgb(0, 255, 0));
}

void TestOverlayWindow::handlesFindLiveContextsOnly()
{
    quintptr handle = 0;
    {
        kit::OverlayWindowMBS first;
        kit::OverlayWindowMBS second;
        // A context and its handle exist from the start, before any Create.
        handle = first.Context()->Handle();
        QCOMPARE(kit::CGContextMBS::fromHandle(handle), first.Context().get());
        QVERIFY(second.Context()->Handle() != handle);
        QCOMPARE(kit::CGContextMBS::fromHandle(second.Context()->Handle()), second.Context().get());
    }
    // No shared pointer to the first context was kept, so it went with its overlay and its handle
    // must no longer resolve.
    QCOMPARE(kit::CGContextMBS::fromHandle(handle), nullptr);
    QCOMPARE(kit::CGContextMBS::fromHandle(0), nullptr);

    // Whoever still holds the context after the overlay is gone can use it safely.
    std::shared_ptr<kit::CGContextMBS> kept;
    {
        kit::OverlayWindowMBS overlay;
        QCOMPARE(overlay.Create(0, 0, 30, 30), 0);
        overlay.Show();
        kept = overlay.Context();
    }
    kept->FillRect(kit::CGMakeRectMBS(0, 0, 30, 30));
    kept->Flush();
    // The handle goes by the context's life, not the overlay's: kept still owns the context, so
    // the lookup finds it.
    QCOMPARE(kit::CGContextMBS::fromHandle(kept->Handle()), kept.get());
}

void TestOverlayWindow::textBandIsTheTextWidenedToTheFullWidth()
{
    kit::OverlayWindowMBS overlay;
    QVERIFY(overlay.textBand().isEmpty());
    QCOMPARE(overlay.Create(0, 20, 320, 200), 0);
    QVERIFY(overlay.textBand().isEmpty());
    // Quartz units, y upwards: from 50 to 80 above the bottom edge is 120 to 150 from the top.
    overlay.AddTextExtent(50, 80);
    // The band reaches 20 beyond the text on either side: 120 - 20 = 100 and 150 + 20 = 170, a
    // height of 70.
    QCOMPARE(overlay.textBand(), QRect(0, 100, 320, 70));
    // Lines add up, in any order; the band stays on the window.
    overlay.AddTextExtent(30.5, 10);
    // Here the two ends come in reverse order: 10 to 30.5 above the bottom is 169.5 to 190 from
    // the top, and the margin would reach 210, cut off at 200. Joined with the earlier band this
    // gives 100 to 200.
    QCOMPARE(overlay.textBand(), QRect(0, 100, 320, 100));
    overlay.AddTextExtent(150, 260);
    // 260 lies above the window's top edge at 200, so the band stops at 0.
    QCOMPARE(overlay.textBand(), QRect(0, 0, 320, 200));
    overlay.ClearTextExtent();
    QVERIFY(overlay.textBand().isEmpty());
    // Under the offscreen platform windows are composited: the band cuts nothing.
    overlay.AddTextExtent(50, 80);
    overlay.Show();
    QVERIFY(overlay.isComposited());
    QVERIFY(overlay.isShown());
    QVERIFY(overlayWidget()->mask().isEmpty());
}

// Makes the QApplication that widgets need and runs the slots. The moc file is included because
// the Q_OBJECT class is declared in this source file rather than in a header.
QTEST_MAIN(TestOverlayWindow)
#include "tst_overlaywindow.moc"

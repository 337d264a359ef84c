// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScreenMarker.h"

#include "tests/support/Desktop.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTest>

namespace support {

// Shows a small borderless window whose colour and click count serve as round-trip probes. Each
// wait makes one change, then polls for up to 10 seconds until its effect comes back, and returns
// false if it does not.
ScreenMarker::ScreenMarker()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setGeometry(10, 4, 12, 12);
    show();
}

bool ScreenMarker::screenCaughtUp()
{
    // What is waiting to be painted goes out first.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The new colour must differ from the last one, or a screenshot taken before the repaint would
    // match at once.
    m_colour = m_colour == Qt::red ? Qt::green : Qt::red;
    update();
    const QPoint at = geometry().center();
    return QTest::qWaitFor([&] { return Desktop::screenshot().pixel(at) == m_colour.rgb(); }, 10000);
}

bool ScreenMarker::inputCaughtUp()
{
    if (!QTest::qWaitForWindowExposed(this))
        return false;
    // Comparing with the count before the click keeps clicks handled earlier from ending the wait.
    const int before = m_clicks;
    const QPoint at = geometry().center();
    Desktop::xdotool({ QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
        QStringLiteral("click"), QStringLiteral("1") });
    return QTest::qWaitFor([&] { return m_clicks > before; }, 10000);
}

void ScreenMarker::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_colour);
}

void ScreenMarker::mousePressEvent(QMouseEvent*)
{
    ++m_clicks;
}

} // namespace support

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

namespace support {

//! A small window of the test itself in the strip above the overlay, to know when the
//! screen and the test's event queue have caught up with what came before: the X server
//! and the compositor handle a client's requests in order, and Qt its events in order.
class ScreenMarker final : public QWidget
{
public:
    ScreenMarker();

    //! Changes colour and waits until the screen shows it: by then it shows everything
    //! this process drew before.
    bool screenCaughtUp();
    //! Clicks it through the X server and waits until the click arrives: by then every
    //! input event sent to this process before has been handled.
    bool inputCaughtUp();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QColor m_colour = Qt::red;
    int m_clicks = 0;
};

} // namespace support

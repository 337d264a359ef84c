// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QTimer;

namespace fw {

//! Mode 0 off, 1 single shot, 2 repeating; Period in milliseconds.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject* owner = nullptr);
    ~Timer() override;

    int Mode() const { return m_mode; }
    void setMode(int mode);
    int Period() const { return m_period; }
    void setPeriod(int periodMs);
    QString Name() const { return objectName(); }

    //! Called by the clock when the period has run out.
    void fire();

    //! The real clock's per-timer backing; owned by the timer.
    QTimer* backing();

Q_SIGNALS:
    void Action(fw::Timer* timer);

private:
    int m_mode = 0;
    int m_period = 1000;
    QTimer* m_backing = nullptr;
};

} // namespace fw

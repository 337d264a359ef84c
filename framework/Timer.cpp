// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Timer.h"

#include "framework/Clock.h"

#include <QTimer>

namespace fw {

namespace {

class RealClock final : public Clock
{
public:
    void start(Timer* timer, int periodMs) override
    {
        QTimer* t = timer->backing();
        t->setTimerType(periodMs < 2000 ? Qt::PreciseTimer : Qt::CoarseTimer);
        t->start(periodMs);
    }
    void stop(Timer* timer) override { timer->backing()->stop(); }
};

RealClock g_realClock;
Clock* g_clock = &g_realClock;

} // namespace

Clock* clock()
{
    return g_clock;
}

void setClock(Clock* c)
{
    g_clock = c ? c : &g_realClock;
}

Timer::Timer(QObject* owner)
    : QObject(owner)
{
}

Timer::~Timer()
{
    if (m_mode != 0)
        clock()->stop(this);
}

QTimer* Timer::backing()
{
    if (!m_backing) {
        m_backing = new QTimer(this);
        m_backing->setSingleShot(true);
        connect(m_backing, &QTimer::timeout, this, &Timer::fire);
    }
    return m_backing;
}

void Timer::setMode(int mode)
{
    // Setting a mode (again) restarts the period, as arming a countdown does.
    clock()->stop(this);
    m_mode = mode;
    if (m_mode != 0)
        clock()->start(this, m_period);
}

void Timer::setPeriod(int periodMs)
{
    m_period = periodMs;
    // A running timer keeps its countdown; the new period counts from the next start.
}

void Timer::fire()
{
    if (m_mode == 0)
        return;
    if (m_mode == 1)
        m_mode = 0;
    else
        clock()->start(this, m_period);
    Q_EMIT Action(this);
}

} // namespace fw

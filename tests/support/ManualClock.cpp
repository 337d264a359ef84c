// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ManualClock.h"

#include "framework/Timer.h"

namespace support {

// Stands in as the framework's clock: timers register a due time, and only advance() moves time
// and fires them.
ManualClock::ManualClock()
{
    fw::setClock(this);
}

ManualClock::~ManualClock()
{
    fw::setClock(nullptr);
}

void ManualClock::start(fw::Timer* timer, int periodMs)
{
    m_due[timer] = m_now + periodMs;
}

void ManualClock::stop(fw::Timer* timer)
{
    m_due.erase(timer);
}

int64_t ManualClock::dueIn(fw::Timer* timer) const
{
    auto it = m_due.find(timer);
    return it == m_due.end() ? -1 : it->second - m_now;
}

void ManualClock::advance(int64_t ms)
{
    const int64_t end = m_now + ms;
    for (;;) {
        fw::Timer* next = nullptr;
        int64_t when = end + 1;
        for (const auto& [timer, due] : m_due) {
            // The strict comparison leaves timers due at the same moment in map order.
            if (due <= end && due < when) {
                when = due;
                next = timer;
            }
        }
        if (!next)
            break;
        m_now = when;
        // Disarmed before firing, so a timer that starts again inside fire() keeps its new due
        // time. With a period of 100, advance(250) then fires at 100 and 200.
        m_due.erase(next);
        next->fire();
    }
    m_now = end;
}

} // namespace support

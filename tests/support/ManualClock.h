// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Clock.h"

#include <cstdint>
#include <map>

namespace support {

//! A clock a test advances: advance(300000) fires a five-minute timer at once.
class ManualClock final : public fw::Clock
{
public:
    ManualClock();
    ~ManualClock() override;

    void start(fw::Timer* timer, int periodMs) override;
    void stop(fw::Timer* timer) override;

    //! Moves time on, firing every timer that falls due, in order of due time.
    void advance(int64_t ms);
    int64_t now() const { return m_now; }
    bool isArmed(fw::Timer* timer) const { return m_due.count(timer) != 0; }
    int64_t dueIn(fw::Timer* timer) const;

private:
    int64_t m_now = 0;
    std::map<fw::Timer*, int64_t> m_due;
};

} // namespace support

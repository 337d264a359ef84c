// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace fw {

class Timer;

//! Where timers get their time: the real event loop, or a clock a test advances.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual void start(Timer* timer, int periodMs) = 0;
    virtual void stop(Timer* timer) = 0;
};

Clock* clock();
//! Installs a clock (nullptr restores the real one); the caller keeps ownership.
void setClock(Clock* clock);

} // namespace fw

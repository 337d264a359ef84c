// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace fw {

//! Brings Qt up (once per process). Without a display to show windows on, says so and
//! ends the process with 1.
void RuntimeInit(int& argc, char** argv);
//! Installs the application-wide key-state and key-routing filters, and makes the
//! application's Quit event (a session manager's request) quit as the program does.
void RuntimeInitExternalClasses();
//! Keeps the hook that runs right after the application's Open event.
void RunFrameworkInitialization(std::function<void()> lateStartup);
//! Raises the application's Open event and the late-start hook, in that order, now.
void runStartupEvents();
//! Whether the startup events of this start have run.
bool startupEventsDone();
//! Runs the event loop until Quit; the startup events run first, inside the loop. Should
//! the process be ended by exit() meanwhile (Qt does so when the X11 connection breaks),
//! it quits as on a quit request, settings saved, and ends without the global destructors.
int RuntimeRun();
int RuntimeExit();
//! Ends the process with exitCode once everything of the program's own is saved and gone,
//! without the libraries' global destructors.
[[noreturn]] void EndProcess(int exitCode);

} // namespace fw

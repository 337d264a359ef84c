// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace fw {

// Requests to quit from outside the program quit as its own quit does (QuitClosingWindows:
// every window closed first, so the control panel saves the settings, then exit code 0).

//! The application's Quit event: a session manager's request to quit at a logout.
void HandleQuitEvents();
//! SIGTERM, SIGHUP and SIGINT (a logout, kill, Ctrl+C in a terminal), while the event loop
//! runs: the first one quits, a second one ends the program the default way.
void HandleQuitSignals();
void StopHandlingQuitSignals();

} // namespace fw

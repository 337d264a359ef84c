// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's entry and its start-up routines, in the order they run.
int TorvaneEntry(int argc, char** argv);
//! One program per user and data folder: false when another program runs on the data
//! folder (it was asked to show its control panel), and this start is to end.
bool claimDataFolder();
void _InitialiseSharedState();
int _Main();
void _EarlyStartup();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
void _LateStartup();
void _MakeDefaultView();
//! Releases the shared state after the event loop has ended.
void _Finalise();

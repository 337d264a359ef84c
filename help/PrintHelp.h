// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

//! Prints the help window's text through the printer dialog, a footer with the page
//! number and the moment printing began on every page, and then closes the help window,
//! also after a Cancel. The body of both "Print Help" handlers; returns True.
bool printHelp();

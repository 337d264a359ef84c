// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace fw {
class TextArea;
}

//! Prints a styled text through the printer dialog, with a footer on every page giving
//! the page number and the moment printing began. helpText is asked for the text only
//! once the user has chosen to print, so a Cancel makes nothing. The body of both
//! "Print Help" handlers, which close the help window afterwards.
void printHelp(const std::function<fw::TextArea*()>& helpText);

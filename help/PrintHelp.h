// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace fw {
class TextArea;
}

//! How a print ended.
enum class PrintResult {
    Printed, //!< the job went to the print system (a printer or a file)
    Cancelled, //!< the user cancelled the printer dialog
    Refused, //!< the print system did not take the job; the user was told why
};

//! Prints a styled text through the printer dialog, with a footer on every page giving
//! the page number and the moment printing began. helpText is asked for the text only
//! once the user has chosen to print, so a Cancel makes nothing. The body of both
//! "Print Help" handlers, which then close the help window unless the job was refused.
PrintResult printHelp(const std::function<fw::TextArea*()>& helpText);

// SPDX-License-Identifier: GPL-3.0-or-later
// The program as it ships, with its web-site address taken from TORVANE_TEST_WEBSITE, so
// that an end-to-end suite can point the update check at its own server. Not installed:
// the program itself has no such option.
#include "core/Startup.h"
#include "framework/Addresses.h"

#include <QtGlobal>

int main(int argc, char** argv)
{
    fw::setWebSiteAddress(qEnvironmentVariable("TORVANE_TEST_WEBSITE"));
    return TorvaneEntry(argc, argv);
}

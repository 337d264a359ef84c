// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Startup.h"

// Hands the arguments to TorvaneEntry, whose result becomes the exit code.
int main(int argc, char** argv)
{
    return TorvaneEntry(argc, argv);
}

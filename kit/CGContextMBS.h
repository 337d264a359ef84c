// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Placeholder: the drawing context is being written.
namespace kit {
class CGContextMBS
{
};
} // namespace kit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Placeholder: the overlay window is being written.
namespace kit {
class OverlayWindowMBS
{
public:
    virtual ~OverlayWindowMBS() = default;
    int Create(int, int, int, int) { return 0; }
    void Show() {}
    void Hide() {}
};
} // namespace kit

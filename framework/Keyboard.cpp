// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Keyboard.h"

#include <Qt>
#include <array>

namespace fw::Keyboard {

namespace {
// Keeps a table of held keys by virtual code, 0 to 127, which setKeyDown fills and AsyncKeyDown
// reads. Codes outside it, such as the -1 that virtualCode gives for other keys, are ignored on
// writing and read as not held.
std::array<bool, 128> g_down {};
}

int virtualCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left:
        return 123;
    case Qt::Key_Right:
        return 124;
    case Qt::Key_Down:
        return 125;
    case Qt::Key_Up:
        return 126;
    default:
        return -1;
    }
}

bool AsyncKeyDown(int code)
{
    return code >= 0 && code < static_cast<int>(g_down.size()) && g_down[static_cast<size_t>(code)];
}

void setKeyDown(int code, bool down)
{
    if (code >= 0 && code < static_cast<int>(g_down.size()))
        g_down[static_cast<size_t>(code)] = down;
}

void clear()
{
    g_down.fill(false);
}

} // namespace fw::Keyboard

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/_x_Laser.h"

#include "framework/Resources.h"

namespace _x_Laser {

// Opens Laser.wav on the first request and hands the same stored result to later callers.
bool loaded = false;
fw::SoundPtr permaSound;

fw::SoundPtr Laser()
{
    if (!loaded) {
        // Set before the attempt, so a failed load is not retried.
        loaded = true;
        if (const fw::FolderItemPtr resources = fw::ResourcesFolder())
            permaSound = fw::Sound::Open(resources->Child(QStringLiteral("Laser.wav")));
    }
    return permaSound;
}

} // namespace _x_Laser

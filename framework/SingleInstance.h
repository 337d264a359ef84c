// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace fw {

//! One program per user and data folder. A lock file in the folder decides which start
//! runs (a program that died leaves a stale lock, which the next start takes over); the
//! one that runs listens on a local socket, so that a later start can ask it to show itself.
namespace SingleInstance {

enum class Claim {
    //! This start holds the lock and listens for requests.
    Held,
    //! A live program holds the lock.
    Running,
    //! No lock could be made (an unwritable folder): the start runs unguarded.
    Unguarded,
};

//! Takes the lock in the existing folder; once held, each request to show runs onShow.
Claim claim(const QString& folderPath, std::function<void()> onShow);
//! Asks the program that runs on folderPath to show itself; true once it answered within
//! timeoutMs. Touches no file.
bool askToShow(const QString& folderPath, int timeoutMs);
//! Stops listening and gives the lock up.
void release();

//! The socket a program on that folder listens on (outside the folder, in the user's
//! runtime folder where it has one).
QString socketPath(const QString& folderPath);
//! The lock file's name in the data folder.
inline constexpr const char* kLockFileName = ".torvane.lock";

} // namespace SingleInstance

} // namespace fw

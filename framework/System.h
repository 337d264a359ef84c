// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace fw::System {

//! The system debug log: standard error, and so the journal for desktop-launched programs.
void DebugLog(const QString& message);

} // namespace fw::System

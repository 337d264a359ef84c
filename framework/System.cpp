// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/System.h"

#include <cstdio>

namespace fw::System {

// Writes the message as one UTF-8 line to standard error and flushes it at once.
void DebugLog(const QString& message)
{
    const QByteArray line = message.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace fw::System

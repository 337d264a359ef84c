// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/RecordingUrls.h"

#include <QUrl>

namespace support {

// Collects the addresses handed to the framework's URL opener as strings, from construction until
// destruction sets it to null.
RecordingUrls::RecordingUrls()
{
    fw::setUrlOpener(this);
}

RecordingUrls::~RecordingUrls()
{
    fw::setUrlOpener(nullptr);
}

void RecordingUrls::open(const QUrl& url)
{
    opened << url.toString();
}

} // namespace support

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/ShowURL.h"

#include <QStringList>

namespace support {

//! Keeps every address the program asked to open, and opens none.
class RecordingUrls final : public fw::UrlOpener
{
public:
    RecordingUrls();
    ~RecordingUrls() override;
    void open(const QUrl& url) override;
    QStringList opened;
};

} // namespace support

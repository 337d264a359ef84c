// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QUrl;

namespace fw {

//! Where addresses are opened: the desktop's browser and mail program, or a recorder in tests.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl& url) = 0;
};

UrlOpener* urlOpener();
//! Installs an opener (nullptr restores the desktop's); the caller keeps ownership.
void setUrlOpener(UrlOpener* opener);

//! Opens an http or https address in the web browser, a mailto address in the mail
//! program; any other address is ignored. Whether anything opens is left to the desktop.
void ShowURL(const QString& url);

} // namespace fw

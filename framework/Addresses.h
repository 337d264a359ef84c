// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace fw {

//! The maker's web-site address (scheme and host, no trailing slash), a build setting.
QString WebSiteAddress();
//! The author's mail address, a build setting.
QString AuthorMailAddress();

//! Tests point the program at their own server; an empty text restores the build's value.
void setWebSiteAddress(const QString& address);
void setAuthorMailAddress(const QString& address);

} // namespace fw

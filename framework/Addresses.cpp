// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Addresses.h"

#include "framework/BuildSettings.h"

namespace fw {

namespace {
// Answers with the address set at run time, or with the build's default while the stored text is
// empty. The setters store their text without checking it.
QString g_webSite;
QString g_authorMail;
} // namespace

QString WebSiteAddress()
{
    return g_webSite.isEmpty() ? QStringLiteral(TORVANE_DEFAULT_WEBSITE) : g_webSite;
}

QString AuthorMailAddress()
{
    return g_authorMail.isEmpty() ? QStringLiteral(TORVANE_DEFAULT_AUTHOR_MAIL) : g_authorMail;
}

void setWebSiteAddress(const QString& address)
{
    g_webSite = address;
}

void setAuthorMailAddress(const QString& address)
{
    g_authorMail = address;
}

} // namespace fw

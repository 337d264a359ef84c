// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/ShowURL.h"

#include <QDesktopServices>
#include <QUrl>

namespace fw {

namespace {

class DesktopOpener final : public UrlOpener
{
public:
    void open(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

DesktopOpener g_desktopOpener;
UrlOpener* g_opener = &g_desktopOpener;

// Addresses can come from a downloaded document: never hand the desktop a file, a
// program or any other scheme it might act on.
bool mayOpen(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

} // namespace

UrlOpener* urlOpener()
{
    return g_opener;
}

void setUrlOpener(UrlOpener* opener)
{
    g_opener = opener ? opener : &g_desktopOpener;
}

void ShowURL(const QString& url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    if (mayOpen(parsed))
        g_opener->open(parsed);
}

} // namespace fw

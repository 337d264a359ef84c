// SPDX-License-Identifier: GPL-3.0-or-later
// The update document's element search on any reply body: a value is the text right after
// the first start tag and before the first end tag after it, and the download address is
// an http or https address of the document or the web site.
#include "fuzz/FuzzSupport.h"
#include "help/UpdateDocument.h"

#include <QStringList>

namespace {

const QString kWebSite = QStringLiteral("https://www.example.com");

void checkElement(const QString& content, const QString& name)
{
    const QString value = UpdateDocument::returnValue(content, name);
    const QString start = UpdateDocument::startTag(name);
    const QString end = UpdateDocument::endTag(name);
    const qsizetype at = content.indexOf(start, 0, Qt::CaseInsensitive);
    if (at < 0) {
        if (!value.isEmpty())
            fuzz::mismatch("a value without its start tag", name, value);
        return;
    }
    const qsizetype begin = at + start.size();
    if (content.mid(begin, value.size()) != value)
        fuzz::mismatch("the value's place", content.mid(begin, value.size()), value);
    const QString after = content.mid(begin + value.size(), end.size());
    if (after.compare(end, Qt::CaseInsensitive) != 0) {
        // Only an end tag missing altogether leaves the value empty.
        if (!value.isEmpty() || content.indexOf(end, begin, Qt::CaseInsensitive) >= 0)
            fuzz::mismatch("what follows the value", end, after);
        return;
    }
    if (value.contains(end, Qt::CaseInsensitive))
        fuzz::mismatch("an end tag inside the value", end, value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The socket gives the body as UTF-8 text.
    const QString content = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QString& name :
        { QStringLiteral("CurrentVersion"), QStringLiteral("Description"), QStringLiteral("Download") })
        checkElement(content, name);

    const QString version = UpdateDocument::returnValue(content, QStringLiteral("CurrentVersion"));
    if (UpdateDocument::isCurrent(version, 1, 2, 0) && version.isEmpty())
        fuzz::mismatch("an empty version taken for 1.2.0", QString(), version);

    const QString address = UpdateDocument::downloadAddress(content, kWebSite);
    if (address != kWebSite) {
        if (!address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
            && !address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
            fuzz::mismatch("a download address that is no web address", kWebSite, address);
        if (!content.contains(address))
            fuzz::mismatch("a download address that is not in the document", QString(), address);
    }
    return 0;
}

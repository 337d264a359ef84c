// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/UpdateDocument.h"

#include "framework/Text.h"

#include <QUrl>

namespace UpdateDocument {

// Picks elements out of an update document by plain text search and judges the values found.
// returnValue() builds its search strings with the two tag functions, and downloadAddress() builds
// on it, falling back to the web site. Nothing is stored between calls.
QString startTag(const QString& name)
{
    return QStringLiteral("<") + name + QStringLiteral(">");
}

QString endTag(const QString& name)
{
    return QStringLiteral("</") + name + QStringLiteral(">");
}

QString returnValue(const QString& content, const QString& name)
{
    const QString start = startTag(name);
    const qsizetype at = content.indexOf(start, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const qsizetype begin = at + start.size();
    // Searching from the end of the start tag ignores an earlier end tag: "</A><A>x</A>" gives "x"
    // for A.
    const qsizetype end = content.indexOf(endTag(name), begin, Qt::CaseInsensitive);
    if (end < 0)
        return QString();
    return content.mid(begin, end - begin);
}

bool isCurrent(const QString& version, int major, int minor, int bug)
{
    const int running[] = { major, minor, bug };
    for (int i = 0; i < 3; ++i) {
        // Fields count from 1, hence i + 1; "1.2" matches 1.2.0 because its absent third field
        // reads as 0.
        if (fw::Val(fw::NthField(version, QStringLiteral("."), i + 1)) != running[i])
            return false;
    }
    return true;
}

QString downloadAddress(const QString& content, const QString& webSite)
{
    const QString address = returnValue(content, QStringLiteral("Download")).trimmed();
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return address;
    return webSite;
}

} // namespace UpdateDocument

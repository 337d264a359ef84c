// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Text.h"

#include <QLocale>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace fw {

namespace {

bool isAsciiSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r';
}

} // namespace

// Converts between numbers and text, picks fields out of text and compares it, giving a fixed
// result such as 0 or an empty text where the input has none to offer.
int32_t whole(double value)
{
    if (std::isnan(value))
        return 0;
    // The limits are tested before the cast, which is undefined for a value out of range: 3e9
    // gives 2147483647.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}

double Val(const QString& text)
{
    // Any white space before the number counts for nothing, line breaks too: a value can
    // stand on a line of its own (a pretty-printed document).
    qsizetype start = 0;
    while (start < text.size() && isAsciiSpace(text[start]))
        ++start;
    // Only the leading number matters; a short prefix keeps a 10 MB value cheap.
    const QByteArray head = text.mid(start, 64).toLatin1();
    const char* begin = head.constData();
    // strtod would also take "inf", "nan" and hex: accept plain decimals only.
    const char* p = begin;
    if (*p == '+' || *p == '-')
        ++p;
    if (!((*p >= '0' && *p <= '9') || (*p == '.' && p[1] >= '0' && p[1] <= '9')))
        return 0;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        return 0;
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    return std::isfinite(v) ? v : 0;
}

QString Str(double value)
{
    // Negative zero equals 0 too, and so loses its sign.
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString Str(int32_t value)
{
    return QString::number(value);
}

QString NthField(const QString& text, const QString& separator, int n)
{
    // An empty separator splits nothing: the whole text is field 1.
    if (n < 1 || separator.isEmpty())
        return n == 1 ? text : QString();
    qsizetype start = 0;
    // Skips n - 1 separators. For field 2 of "a,b,c" start moves to 2, the next comma is at 3, and
    // "b" is left.
    for (int field = 1; field < n; ++field) {
        const qsizetype at = text.indexOf(separator, start);
        if (at < 0)
            return QString();
        start = at + separator.size();
    }
    const qsizetype end = text.indexOf(separator, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

bool TextEquals(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/BuiltInTest.h"

#include <QFile>

// Reads the built-in cards from the program's Qt resources on the first call of text() and keeps
// the string for later calls.
static void initResources()
{
    // The macro declares a function, so it has to be used outside any namespace.
    Q_INIT_RESOURCE(resources);
}

namespace BuiltInTest {

const QString& text()
{
    static const QString cards = [] {
        initResources();
        QFile file(QStringLiteral(":/BridgeBids.txt"));
        file.open(QIODevice::ReadOnly);
        return QString::fromLatin1(file.readAll());
    }();
    return cards;
}

} // namespace BuiltInTest

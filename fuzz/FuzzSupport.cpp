// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {
// Gives the fuzz harnesses a throwaway data folder and an offscreen Qt application. start() has to
// run first, because dataPath() dereferences the folder pointer set there and both file helpers
// build on that path. A failed write or a reported mismatch aborts the process.
QTemporaryDir* g_config = nullptr;
}

void start(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Under TMPDIR, which run-fuzz.sh puts in memory (every save syncs its file) and removes.
    g_config = new QTemporaryDir();
    qputenv("XDG_CONFIG_HOME", g_config->path().toUtf8());
    QDir().mkpath(dataPath());
    // The lists the readers fill are widgets.
    new QApplication(*argc, *argv);
}

QString dataPath()
{
    return g_config->path() + QStringLiteral("/Torvane");
}

void writeData(const QString& name, const QByteArray& bytes)
{
    QFile file(dataPath() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

QByteArray readData(const QString& name)
{
    QFile file(dataPath() + QLatin1Char('/') + name);
    // A file that can't be opened reads as empty, just like a file of no bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void mismatch(const char* what, const QString& first, const QString& second)
{
    // Percent-encoding makes control characters visible: a tab prints as %09, while blanks, # and
    // ' stay readable.
    std::fprintf(stderr, "round trip changed %s:\n  read:         %s\n  read again: %s\n", what,
        first.toUtf8().toPercentEncoding(" #'").constData(), second.toUtf8().toPercentEncoding(" #'").constData());
    std::abort();
}

} // namespace fuzz

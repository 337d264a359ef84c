// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a file of one line of 50 MB into the test editor: the peak memory the import
// adds, against the file's size (the goal is at most 4 times the file). Run it under
// `/usr/bin/time -v` or heaptrack for the whole process's figures.
#include "core/Window1.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "library/Maintenance.h"
#include "tests/support/Harness.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The process's peak resident memory so far, in MB.
double peakMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    support::Harness h;
    h.config.writeData(QStringLiteral("testindex.txt"), "Bridge Bids\n");
    QTemporaryDir imports;
    const QString path = imports.path() + QStringLiteral("/Long line.txt");
    constexpr qsizetype kHalf = 25 * 1024 * 1024;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        const QByteArray question(kHalf - 1, 'q');
        file.write(question);
        file.write("\t");
        file.write(question);
        file.write("\n");
    }
    const double fileMb = static_cast<double>(QFileInfo(path).size()) / 1048576.0;
    h.start();
    h.dialogs.chosenFiles << path;
    support::Harness::chooseMenuItem(Window1(), QStringLiteral("MaintenanceShowMaintenance"));
    class Maintenance* m = Maintenance();
    QCoreApplication::processEvents();
    const double before = peakMb();
    m->LoadTestFile()->Push();
    QCoreApplication::processEvents();
    const double after = peakMb();
    std::printf("import_one_line_file_mb %.1f MB\n", fileMb);
    std::printf("import_one_line_peak_added_mb %.1f MB\n", after - before);
    std::printf("import_one_line_peak_added_x_file %.2f x file size\n", (after - before) / fileMb);
    std::printf("import_one_line_process_peak_mb %.1f MB\n", after);
    const bool imported = m->TestLB()->ListCount() == 1 && h.dialogs.texts.isEmpty()
        && QFileInfo(h.config.dataPath() + QStringLiteral("/Long line.txt")).size() == 2 * kHalf;
    return imported ? 0 : 1;
}

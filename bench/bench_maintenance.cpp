// SPDX-License-Identifier: GPL-3.0-or-later
// The test editor with a test of 100,000 cards, long lines among them: choosing it until the
// card list holds them, saving it, importing a file of 100,000 lines, and the memory the
// cards take in the editor against the file's size. Medians.
#include "core/Window1.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "library/Maintenance.h"
#include "tests/support/Drive.h"
#include "tests/support/Harness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

double rssMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double msSince(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Every hundredth card is a long one: a question of 500 and an answer of 2,000 characters.
QByteArray cards(const char* word)
{
    QByteArray text;
    const QByteArray longQuestion(500, 'q');
    const QByteArray longAnswer(2000, 'a');
    for (int i = 0; i < 100000; ++i) {
        if (i % 100 == 0)
            text += longQuestion + QByteArray::number(i) + "\t" + longAnswer + "\n";
        else
            text += "What is the " + QByteArray(word) + " for thing " + QByteArray::number(i) + "?\tThe answer "
                + QByteArray::number(i) + "\n";
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    support::Harness h;
    h.config.writeData(QStringLiteral("testindex.txt"), "Bridge Bids\nBig\n");
    const QByteArray big = cards("word");
    h.config.writeData(QStringLiteral("Big.txt"), big);
    QTemporaryDir imports;
    h.start();
    support::chooseMenuItem(Window1(), QStringLiteral("MaintenanceShowMaintenance"));
    class Maintenance* m = Maintenance();
    QCoreApplication::processEvents();

    std::vector<double> choose;
    std::vector<double> save;
    double memory = 0;
    for (int run = 0; run < 7; ++run) {
        m->Tests()->setListIndex(-1);
        m->TestLB()->DeleteAllRows();
        QCoreApplication::processEvents();
        const double before = rssMb();
        QElapsedTimer t;
        t.start();
        m->Tests()->setListIndex(m->Tests()->ListCount() - 1);
        QCoreApplication::processEvents();
        choose.push_back(msSince(t));
        if (run == 0)
            memory = rssMb() - before;
        if (m->TestLB()->ListCount() != 100000)
            return 1;
        // Saved under its own name: the replace is confirmed, the test moves to the end.
        t.start();
        m->SaveTest()->Push();
        save.push_back(msSince(t));
        if (m->TestLB()->ListCount() != 0)
            return 1;
    }

    std::vector<double> import;
    h.dialogs.texts.clear();
    const QByteArray lines = cards("phrase");
    for (int run = 0; run < 7; ++run) {
        const QString path = imports.path() + QStringLiteral("/Import") + QString::number(run) + QStringLiteral(".txt");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(lines);
        file.close();
        h.dialogs.chosenFiles << path;
        QElapsedTimer t;
        t.start();
        m->LoadTestFile()->Push();
        import.push_back(msSince(t));
        if (m->TestLB()->ListCount() != 100000 || !h.dialogs.texts.isEmpty())
            return 1;
    }

    std::printf("editor_choose_test_100k_cards_ms %.1f ms\n", median(choose));
    std::printf("editor_save_test_100k_cards_ms %.1f ms\n", median(save));
    std::printf("editor_import_100k_lines_ms %.1f ms\n", median(import));
    std::printf(
        "editor_cards_memory_x_file %.2f x file size\n", memory / (static_cast<double>(big.size()) / 1048576.0));
    return 0;
}

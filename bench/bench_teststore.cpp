// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing a test of 100,000 cards in the control panel (read the file, fill the card list,
// build the order), and reading an index of 1,000 names: medians, and the memory the
// cards take against the file's size.
#include "core/Module1.h"
#include "core/Window1.h"
#include "framework/Listbox.h"
#include "tests/support/Harness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The kernel gives the figure in kB after the six characters of the label; stod skips the blanks
// and stops at the unit. 204800 kB becomes 200. Without such a line the result is 0.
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

// Needs at least one value. Seven runs give the fourth smallest, twenty the eleventh.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    support::Harness h;
    // These two names and the 998 below make the 1,000 that the exit code checks. "Big" is the
    // second, hence list index 1 further down.
    QByteArray index = "Bridge Bids\nBig\n";
    for (int i = 0; i < 998; ++i)
        index += "Test number " + QByteArray::number(i) + "\n";
    h.config.writeData(QStringLiteral("testindex.txt"), index);
    QByteArray cards;
    for (int i = 0; i < 100000; ++i)
        cards
            += "What is the word for thing " + QByteArray::number(i) + "?\tThe answer " + QByteArray::number(i) + "\n";
    // Written before h.start(), like the index: the runs below choose from a list that this
    // function never fills itself.
    h.config.writeData(QStringLiteral("Big.txt"), cards);
    h.start();
    // The word class is needed because the function Window1() hides the type of the same name.
    class Window1* w = Window1();

    std::vector<double> choose;
    double memory = 0;
    for (int run = 0; run < 7; ++run) {
        // With nothing selected and no cards left, each run chooses the test anew.
        w->Tests()->setListIndex(-1);
        w->Tests2()->DeleteAllRows();
        // Work still pending from the clearing is done here, so it enters neither the time nor the
        // memory.
        QCoreApplication::processEvents();
        const double before = rssMb();
        QElapsedTimer t;
        t.start();
        w->Tests()->setListIndex(1);
        // The time is taken as soon as the call returns; what it leaves to the event loop is not
        // in it.
        choose.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
        // Only the first fill shows the growth: later ones can reuse memory that the process
        // already holds.
        if (run == 0)
            memory = rssMb() - before;
    }

    std::vector<double> readIndex;
    for (int run = 0; run < 20; ++run) {
        // Emptied before the timer starts, so the figure is for getIndex() alone.
        w->Tests()->DeleteAllRows();
        QElapsedTimer t;
        t.start();
        w->getIndex();
        readIndex.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::printf("choose_test_100k_cards_ms %.1f ms\n", median(choose));
    // Both sides are in MB: 12 MB more for a file of 4 MB would print 3.00.
    std::printf("choose_test_100k_cards_memory_x_file %.2f x file size\n",
        memory / (static_cast<double>(cards.size()) / 1048576.0));
    std::printf("read_index_1000_names_ms %.2f ms\n", median(readIndex));
    // Fails unless the last runs left all cards and all names in their lists, so figures from an
    // incomplete read do not pass.
    return w->Tests2()->ListCount() == 100000 && w->Tests()->ListCount() == 1000 ? 0 : 1;
}

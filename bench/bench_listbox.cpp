// SPDX-License-Identifier: GPL-3.0-or-later
// Filling a hidden two-column list with 100,000 cards of about 40 characters (a 4 MB
// test file): the median time of AddRow + setCell for all of them, including the
// list's announcement of the new rows to its view, and the growth of the process's
// resident memory for the first fill.
#include "framework/Listbox.h"
#include "framework/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

class BenchWindow : public fw::Window
{
public:
    fw::Listbox* cards = nullptr;

protected:
    void Layout() override
    {
        setWidth(270);
        setHeight(323);
        setVisible(false);
    }
    void CreateControls() override
    {
        // Placed like the control panel's card list, beyond the window's right edge.
        cards = new fw::Listbox(this, QStringLiteral("Tests2"));
        cards->setBounds(322, 7, 388, 123);
        cards->setColumnCount(2);
        cards->setColumnWidths(QStringLiteral("50%,50%"));
        cards->setTabStop(false);
    }
};

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
                             : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kRows = 100000;

    std::vector<QString> questions;
    std::vector<QString> answers;
    questions.reserve(kRows);
    answers.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        questions.push_back(QStringLiteral("Question number %1?").arg(i, 6, 10, QLatin1Char('0')));
        answers.push_back(QStringLiteral("Answer %1, in words.").arg(i * 7));
    }

    QPointer<BenchWindow> slot;
    BenchWindow* window = fw::liveWindow(slot);
    fw::Listbox* cards = window->cards;
    QCoreApplication::processEvents();

    std::vector<double> times;
    double rssGrowth = 0;
    for (int run = 0; run < 7; ++run) {
        cards->DeleteAllRows();
        QCoreApplication::processEvents();
        const double before = residentMb();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kRows; ++i) {
            cards->AddRow(questions[static_cast<size_t>(i)]);
            cards->setCell(cards->LastIndex(), 1, answers[static_cast<size_t>(i)]);
        }
        QCoreApplication::processEvents();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (run == 0)
            rssGrowth = residentMb() - before;
        if (cards->ListCount() != kRows || cards->Cell(kRows - 1, 1) != answers.back()) {
            std::fprintf(stderr, "the list lost cards\n");
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("listbox_fill_100k_ms %.2f ms\n", times[times.size() / 2]);
    std::printf("listbox_fill_100k_rss_mb %.2f MB\n", rssGrowth);
    fw::destroyAllWindows();
    return 0;
}

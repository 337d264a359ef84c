// SPDX-License-Identifier: GPL-3.0-or-later
// One painting of the overlay: the worst text (eleven passes and the cut), a typical
// question and a card of 10 MB with and without blanks, on a 1280×800 and a 3840×2160
// screen. Prints "draw_<case> <median ms>".
#include "core/DrawCode.h"
#include "core/Module1.h"
#include "core/MyOverlayWindowMBS.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Odd, so that the median is one measured value: the thirteenth of 25, at index 12.
constexpr int kRuns = 25;

// Piece after piece is appended until the text is long enough, then the surplus is cut off, so the
// result has exactly the asked length. The piece must not be empty, or the loop would never end.
QString repeated(const QString& piece, int length)
{
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    return text;
}

QString sentences(int length)
{
    // The sentence has 81 characters with its closing blank: for a length of 2000, 25 of them make
    // 2025 and the last 25 characters are cut off.
    return repeated(
        QStringLiteral("After a one heart opening, a jump to two spades shows a strong hand with spades. "), length);
}

struct Case
{
    const char* name;
    int width;
    int height;
    int scale;
    QString text;
    // What run() insists on: true means eleven passes and a cut text, false exactly one pass.
    bool worst;
};

// Draws once with a trace to prove that the case does the work it stands for, and only then takes
// the times. False means no overlay or an unexpected course of the layout, and then no figure is
// printed.
bool run(const Case& c)
{
    Module1::Initialise();
    Module1::Scale = c.scale;
    Module1::TheText = c.text;
    Module1::w = std::make_unique<MyOverlayWindowMBS>();
    // As the program makes it: the available area plus 20.
    if (Module1::w->Create(0, 20, c.width, c.height + 20) != 0) {
        std::fprintf(stderr, "%s: no overlay\n", c.name);
        return false;
    }
    // This drawing is not timed, so what only a first drawing has to do stays out of the figure.
    DrawCode::TestTrace trace;
    DrawCode::Draw(Module1::w->Context(), Module1::w->Width(), Module1::w->Height(), &trace);
    // Fewer lines drawn than the layout holds means that the end of the text was left out.
    const bool cut = static_cast<int32_t>(trace.drawn.size()) < trace.lines.n;
    if (c.worst && (trace.sizes.size() != 11 || !cut)) {
        std::fprintf(stderr, "%s: the text took %lld passes and was %scut\n", c.name,
            static_cast<long long>(trace.sizes.size()), cut ? "" : "not ");
        return false;
    }
    if (!c.worst && trace.sizes.size() != 1) {
        std::fprintf(stderr, "%s: a typical question should fit at once\n", c.name);
        return false;
    }

    std::vector<double> ms;
    // Drawn without the trace, so that recording it is not measured.
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        DrawCode::Draw(Module1::w->Context(), Module1::w->Width(), Module1::w->Height());
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    // Puts just the middle value in its sorted place, which is all the median needs.
    std::nth_element(ms.begin(), ms.begin() + kRuns / 2, ms.end());
    std::printf("draw_%s %.3f ms\n", c.name, ms[kRuns / 2]);
    Module1::Finalise();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which loads the platform plugin when it is constructed.
    // A platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Long enough to be cut at base size 10 on both screens, by about a third on the small one.
    const QString worst = sentences(2000);
    const QString typical = QStringLiteral("In standard bidding, what does an opening of 2NT promise me?");
    // Counted in characters: 10,485,760 of them, which a QString holds in twice as many bytes.
    const int tenMegabytes = 10 * 1024 * 1024;
    const QString blanks = sentences(tenMegabytes);
    // One single word, so the layout finds no blank to break a line at.
    const QString noBlanks = repeated(QStringLiteral("x"), tenMegabytes);
    const Case cases[] = {
        { "worst_1280x800", 1280, 800, 3, worst, true },
        { "typical_1280x800", 1280, 800, 3, typical, false },
        { "worst_3840x2160", 3840, 2160, 11, worst, true },
        { "typical_3840x2160", 3840, 2160, 11, typical, false },
        { "10mb_blanks_1280x800", 1280, 800, 3, blanks, true },
        { "10mb_no_blanks_1280x800", 1280, 800, 3, noBlanks, true },
        { "10mb_blanks_3840x2160", 3840, 2160, 11, blanks, true },
        { "10mb_no_blanks_3840x2160", 3840, 2160, 11, noBlanks, true },
    };
    bool ok = true;
    // run() stands on the left so that the remaining cases are still measured after one has
    // failed; the other way round, && would skip them.
    for (const Case& c : cases)
        ok = run(c) && ok;
    return ok ? 0 : 1;
}

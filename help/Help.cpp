// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/Help.h"

#include "framework/MenuItem.h"
#include "framework/TextArea.h"
#include "help/MenuBar2.h"
#include "help/PrintHelp.h"

#include <QFile>
#include <QPointer>

// Shows the built-in instructions in a read-only styled text area and prints them from the
// window's own menu. HelpText reads the text from the resource; _CreateControls0 puts it in the
// area, and TextArea1_Open colours the passages listed in kSpans when the area opens. Print Help
// goes from AddMenuHandlers to _FilePrintHelp_Action and on to printHelp, whose result decides
// whether the window closes. The text area and the menu items are not kept in fields: the getters
// look them up by name, so those names must match the ones given at creation.
static void initResources()
{
    // The macro declares a function of its own, so it has to be expanded outside any namespace and
    // cannot move into the unnamed one below.
    Q_INIT_RESOURCE(resources);
}

namespace {

QPointer<class Help> g_help;

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// The styled spans, in the order of the text, each found by its own words.
struct Span
{
    QString text;
    QColor color;
};

const Span kSpans[] = {
    // The opening sentence takes the first of the two blanks after it.
    { QStringLiteral("Torvane was developed for users who want a software utility to test themselves on any topic. "),
        kBlue },
    { QStringLiteral("Torvane supports Questions and Answers in many languages, including Spanish, Polish, French, "
                     "Afrikaans, German, Greek, Russian, Hebrew, Japanese and Korean."),
        kRed },
    { QStringLiteral("Torvane Control Panel:"), kBlue },
    { QStringLiteral("the word \"Shuffle\" flashes on the Control Panel when the questions are shuffled"), kRed },
    { QStringLiteral("Torvane Menu Item:"), kBlue },
    { QStringLiteral("Torvane Maintenance Window:"), kBlue },
    { QStringLiteral("Miscellaneous:"), kBlue },
};

} // namespace

const QString& HelpText()
{
    // The lambda runs on the first call only; later calls return a reference to the same string.
    static const QString text = [] {
        initResources();
        QFile file(QStringLiteral(":/Help.txt"));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }();
    return text;
}

class Help* Help()
{
    return fw::liveWindow(g_help);
}

Help::Help() = default;
Help::~Help() = default;

void Help::Layout()
{
    setMenuBar(MenuBar2());
    setTitle(QStringLiteral("Torvane Help"));
    setWidth(350);
    setHeight(348);
    setMinWidth(64);
    setMinHeight(64);
    setMaxWidth(32000);
    setMaxHeight(32000);
    setFrame(0);
    setPlacement(0);
    setResizeable(false);
    setLiveResize(false);
    setCloseButton(true);
    setMinimizeButton(false);
    setMaximizeButton(false);
    setFullScreen(false);
    setMenuBarVisible(true);
    setVisible(true);
    setHasBackColor(false);
    setBackColor(QColor(255, 255, 255));
    setComposite(false);
    setMacProcID(0);
}

void Help::CreateControls()
{
    _CreateControls0();
}

void Help::_CreateControls0()
{
    auto* area = new fw::TextArea(this, QStringLiteral("TextArea1"));
    area->setTextUnit(0);
    area->setBounds(20, 19, 310, 309);
    area->setTabIndex(0);
    area->setTabStop(true);
    area->setBorder(true);
    area->setMultiline(true);
    area->setStyled(true);
    area->setReadOnly(true);
    area->setScrollbarVertical(true);
    area->setScrollbarHorizontal(false);
    area->setHideSelection(true);
    area->setAutoDeactivate(true);
    area->setAcceptTabs(false);
    area->setAutomaticallyCheckSpelling(true);
    area->setTextFont(QStringLiteral("System"));
    area->setBold(false);
    area->setItalic(false);
    area->setUnderline(false);
    area->setTextColor(QColor(0, 0, 0));
    area->setHelpTag(QString());
    area->setText(HelpText());
    connect(area, &fw::Control::Open, this, &Help::TextArea1_Open);
}

fw::TextArea* Help::TextArea1() const
{
    return static_cast<fw::TextArea*>(control(QStringLiteral("TextArea1")));
}

void Help::TextArea1_Open(fw::Control* c)
{
    auto* area = static_cast<fw::TextArea*>(c);
    // Searching the area's own text keeps the offsets in step with the selection calls below. Each
    // search starts at 0, so a span styles the first occurrence of its words.
    const QString text = area->Text();
    for (const Span& span : kSpans) {
        const auto start = text.indexOf(span.text);
        // A span whose words are not in the text is skipped, so a change of wording in Help.txt
        // must be made in kSpans too, or the passage stays unstyled.
        if (start < 0)
            continue;
        area->setSelStart(static_cast<int>(start));
        area->setSelLength(static_cast<int>(span.text.size()));
        area->setSelBold(true);
        area->setSelTextColor(span.color);
    }
    // Without this the last passage styled would stay selected when the window appears.
    area->setSelLength(0);
    area->setSelStart(0);
}

void Help::AddMenuHandlers()
{
    _AddMenuHandler(QStringLiteral("FilePrintHelp"), [this] { return _FilePrintHelp_Action(); });
}

// Inside the class, Help names the class itself, so the free function has to be called as
// ::Help(). Printed and Cancelled both close the window, and true is returned whatever the result.
bool Help::_FilePrintHelp_Action()
{
    // As the main menu's handler: through the getter, not this window. A refused job
    // keeps the window open for another try.
    if (printHelp([] { return ::Help()->TextArea1(); }) != PrintResult::Refused)
        ::Help()->Close();
    return true;
}

// Gives nullptr when the window has no menu bar, so the getters below can return null too.
fw::MenuItem* Help::menuItem(const QString& name) const
{
    fw::MenuBar* bar = MenuBar();
    return bar ? bar->find(name) : nullptr;
}

fw::MenuItem* Help::EditMenu() const
{
    return menuItem(QStringLiteral("EditMenu"));
}
fw::MenuItem* Help::EditSelectAll() const
{
    return menuItem(QStringLiteral("EditSelectAll"));
}
fw::MenuItem* Help::EditSeparator2() const
{
    return menuItem(QStringLiteral("EditSeparator2"));
}
fw::MenuItem* Help::EditClear() const
{
    return menuItem(QStringLiteral("EditClear"));
}
fw::MenuItem* Help::EditPaste() const
{
    return menuItem(QStringLiteral("EditPaste"));
}
fw::MenuItem* Help::EditCopy() const
{
    return menuItem(QStringLiteral("EditCopy"));
}
fw::MenuItem* Help::EditCut() const
{
    return menuItem(QStringLiteral("EditCut"));
}
fw::MenuItem* Help::EditSeparator1() const
{
    return menuItem(QStringLiteral("EditSeparator1"));
}
fw::MenuItem* Help::EditUndo() const
{
    return menuItem(QStringLiteral("EditUndo"));
}
fw::MenuItem* Help::FileMenu() const
{
    return menuItem(QStringLiteral("FileMenu"));
}
fw::QuitMenuItem* Help::FileQuit() const
{
    // The cast gives nullptr for an item of another class as well as for a missing one.
    return dynamic_cast<fw::QuitMenuItem*>(menuItem(QStringLiteral("FileQuit")));
}
fw::MenuItem* Help::FilePrintHelp() const
{
    return menuItem(QStringLiteral("FilePrintHelp"));
}

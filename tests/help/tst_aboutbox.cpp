// SPDX-License-Identifier: GPL-3.0-or-later
// The About box and the self-test dialog as "About…" and "Check Now" open them.
#include "core/App.h"
#include "core/Window1.h"
#include "framework/Addresses.h"
#include "framework/BuildSettings.h"
#include "framework/Label.h"
#include "framework/PushButton.h"
#include "help/AboutBox.h"
#include "help/selfTest.h"
#include "tests/support/Harness.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

// One expected row of a control table. A null text makes checkTable skip the text comparison, and
// name doubles as the failure message for the checks that take one.
struct Row
{
    fw::Control* control;
    const char* name;
    QRect bounds;
    QString text;
    QString font;
    bool bold;
    double size;
};

// Tries the label first and otherwise casts to a push button without a check, so a table may hold
// labels and push buttons but no other kind of control.
QString textOf(fw::Control* c)
{
    if (auto* label = qobject_cast<fw::Label*>(c))
        return label->Text();
    return static_cast<fw::PushButton*>(c)->Caption();
}

// Every control in creation and tab order, at its bounds, with its text and font.
void checkTable(fw::Window* w, const std::vector<Row>& rows)
{
    // The sizes are compared first because the loop indexes controls() by row number. A failed
    // QCOMPARE returns from this helper alone, so the calling test goes on with its next
    // statement.
    QCOMPARE(w->controls().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        fw::Control* c = w->controls()[i];
        // Comparing pointers at the same index pins the creation order, and TabIndex() below must
        // equal that same index, so inserting a control in the middle shifts the rows after it.
        QCOMPARE(c, r.control);
        QCOMPARE(c->Name(), QString::fromLatin1(r.name));
        QCOMPARE(QRect(c->Left(), c->Top(), c->Width(), c->Height()), r.bounds);
        // The framework's own numbers and the Qt widget's geometry are held to the same rectangle,
        // which catches a control that stores its bounds without moving its widget.
        QCOMPARE(c->widget()->geometry(), r.bounds);
        QVERIFY2(c->widget()->isVisible(), r.name);
        QVERIFY(c->Enabled());
        QCOMPARE(c->TabIndex(), static_cast<int>(i));
        if (!r.text.isNull())
            QCOMPARE(textOf(c), r.text);
        QCOMPARE(c->TextFont(), r.font);
        QCOMPARE(c->Bold(), r.bold);
        QCOMPARE(c->TextSize(), r.size);
        QCOMPARE(c->TextColor(), QColor(Qt::black));
        // The text fits the bounds it was laid out in (the credits are checked line by line).
        const QFontMetrics metrics(c->widget()->font());
        // A text with CR would be measured as one long line, so it is left out here. For a single
        // line such as "Version:", the advance at 12 points must be at most 56 and the font height
        // at most 20.
        if (!textOf(c).contains('\r')) {
            QVERIFY2(metrics.horizontalAdvance(textOf(c)) <= r.bounds.width(), r.name);
            QVERIFY2(metrics.height() <= r.bounds.height(), r.name);
        }
    }
}

// A fixed-size document window with a close box and no minimise or maximise box.
void checkWindow(fw::Window* w, const QString& title, QSize content)
{
    QVERIFY(w->Visible());
    QCOMPARE(w->Title(), title);
    QCOMPARE(w->contentWidget()->size(), content);
    // Equal minimum and maximum sizes are what make the window impossible to resize.
    QCOMPARE(w->widget()->minimumSize(), w->widget()->maximumSize());
    const Qt::WindowFlags flags = w->widget()->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
}

// Counts visible top-level windows by exact title. A window that is closed but not yet deleted is
// hidden, so it does not count.
int topLevelsTitled(const QString& title)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += (w->isVisible() && w->windowTitle() == title) ? 1 : 0;
    return n;
}

} // namespace

// Each test opens its windows through the main window's menu or the application's action handlers,
// then reads them back through the framework's objects and the Qt widgets beneath. A new harness
// is built before each test and destroyed after it, so no window is carried from one test to the
// next.
class AboutBoxTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void aboutMatchesItsTable();
    void aboutAgainShowsTheSameBoxAndAfterCloseAFreshOne();
    void buttonsOpenTheirAddressesAndKeepTheBox();
    void selfTestMatchesItsTable();
    void checkNowAgainShowsTheSameDialog();
    void versionsComeFromTheBuild();

private:
    std::unique_ptr<support::Harness> h;
};

void AboutBoxTest::init()
{
    h = std::make_unique<support::Harness>();
    h->start();
}

void AboutBoxTest::cleanup()
{
    // The harness goes first, then both addresses are replaced. They are set through free
    // functions and not through the harness, so the values one test gives them would otherwise
    // reach the next.
    h.reset();
    fw::setAuthorMailAddress(QString());
    fw::setWebSiteAddress(QString());
}

void AboutBoxTest::aboutMatchesItsTable()
{
    QVERIFY(support::Harness::chooseMenuItem(Window1(), "CheckforUpdateAbout"));
    // The word class is needed: a function has the same name as the type and hides it.
    class AboutBox* box = AboutBox();
    // Filled in its Open event: the version is there before the first paint.
    QCOMPARE(box->StaticText4()->Text(), App()->LongVersion());
    checkWindow(box, "About...", QSize(207, 258));

    // The rows follow creation order, not the order on screen: the two buttons come first with tab
    // indexes 0 and 1, although they sit at the bottom. StaticText2 has a null text because its
    // credits are checked separately below.
    checkTable(box,
        {
            { box->PushButton1(), "PushButton1", { 40, 180, 120, 21 }, "Email Author", "System", true, 0 },
            { box->PushButton2(), "PushButton2", { 40, 217, 120, 21 }, "Visit Web Site", "System", true, 0 },
            { box->StaticText2(), "StaticText2", { 48, 86, 104, 87 }, QString(), "System", false, 0 },
            { box->StaticText1(), "StaticText1", { 26, 20, 163, 45 }, "Torvane", "Arial", true, 30 },
            { box->StaticText3(), "StaticText3", { 40, 60, 56, 20 }, "Version:", "Arial", true, 12 },
            { box->StaticText4(), "StaticText4", { 105, 60, 55, 20 }, App()->LongVersion(), "Arial", true, 12 },
        });
    for (fw::PushButton* b : { box->PushButton1(), box->PushButton2() })
        QVERIFY(!b->Default() && !b->Cancel());
    QCOMPARE(box->StaticText2()->TextAlign(), 2);
    QCOMPARE(box->StaticText1()->TextAlign(), 2);
    QCOMPARE(box->StaticText3()->TextAlign(), 1);
    QCOMPARE(box->StaticText4()->TextAlign(), 3);

    // Five lines of credits, separated by CR, shown as five lines.
    const QString credits = box->StaticText2()->Text();
    // Text() keeps CR between the lines while the QLabel holds LF, so both sides are counted: 4
    // separators in one, 5 pieces in the other.
    QCOMPARE(credits.count('\r'), 4);
    QVERIFY(!credits.contains('\n'));
    auto* shown = qobject_cast<QLabel*>(box->StaticText2()->widget());
    QCOMPARE(shown->text().split('\n').size(), 5);
    QVERIFY(shown->wordWrap());
    // Each line fits the label's width, so none wraps into a sixth.
    const QFontMetrics metrics(shown->font());
    // 104 is the width given for StaticText2 in the table above; the two must change together.
    for (const QString& line : shown->text().split('\n'))
        QVERIFY2(metrics.horizontalAdvance(line) <= 104, qPrintable(line));
}

void AboutBoxTest::aboutAgainShowsTheSameBoxAndAfterCloseAFreshOne()
{
    QVERIFY(support::Harness::chooseMenuItem(Window1(), "CheckforUpdateAbout"));
    // A QPointer turns null when the box is deleted, which lets the test wait for the real end of
    // the object and not just for its hiding.
    QPointer<class AboutBox> first = AboutBox();
    QVERIFY(support::Harness::chooseMenuItem(Window1(), "CheckforUpdateAbout"));
    QCOMPARE(AboutBox(), first.data());
    QCOMPARE(topLevelsTitled("About..."), 1);

    first->widget()->close();
    // The deletion comes after close() returns, so the check has to let the event loop run until
    // the pointer is null.
    QTRY_VERIFY(!first);
    QCOMPARE(topLevelsTitled("About..."), 0);
    QVERIFY(support::Harness::chooseMenuItem(Window1(), "CheckforUpdateAbout"));
    QCOMPARE(AboutBox()->StaticText4()->Text(), App()->LongVersion());
    QCOMPARE(topLevelsTitled("About..."), 1);
    QVERIFY(Window1()->_CheckforUpdateAbout_Action());
}

void AboutBoxTest::buttonsOpenTheirAddressesAndKeepTheBox()
{
    QVERIFY(support::Harness::chooseMenuItem(Window1(), "CheckforUpdateAbout"));
    class AboutBox* box = AboutBox();
    // A real mouse click goes through the Qt widget; further down Push() reaches the same handlers
    // from the framework's side.
    QTest::mouseClick(box->PushButton1()->widget(), Qt::LeftButton);
    QCOMPARE(h->urls.opened, QStringList { QStringLiteral("mailto:" TORVANE_DEFAULT_AUTHOR_MAIL) });
    QTest::mouseClick(box->PushButton2()->widget(), Qt::LeftButton);
    QCOMPARE(h->urls.opened.last(), QStringLiteral(TORVANE_DEFAULT_WEBSITE));
    QVERIFY(box->isLive());
    QVERIFY(box->Visible());

    // The addresses are read when the button is pushed.
    fw::setAuthorMailAddress("someone@example.org");
    fw::setWebSiteAddress("https://torvane.example.org");
    box->PushButton1()->Push();
    box->PushButton2()->Push();
    // The two clicks above left entries 0 and 1 in the list, so mid(2) leaves just the two pushes
    // made after the addresses changed.
    QCOMPARE(h->urls.opened.mid(2),
        (QStringList { QStringLiteral("mailto:someone@example.org"), QStringLiteral("https://torvane.example.org") }));
    QCOMPARE(AboutBox(), box);
}

void AboutBoxTest::selfTestMatchesItsTable()
{
    QVERIFY(support::Harness::chooseMenuItem(Window1(), "CheckforUpdateCheckNow"));
    class selfTest* d = selfTest();
    QCOMPARE(d->StaticText2()->Text(), App()->LongVersion());
    checkWindow(d, "Self Test", QSize(212, 102));
    checkTable(d,
        {
            { d->StaticText1(), "StaticText1", { 36, 20, 67, 20 }, "Version:", "System", true, 0 },
            { d->StaticText2(), "StaticText2", { 109, 20, 87, 20 }, App()->LongVersion(), "System", false, 0 },
            { d->PushButton1(), "PushButton1", { 28, 61, 157, 21 }, "Check for Updates", "System", true, 0 },
        });
    QCOMPARE(d->StaticText1()->TextAlign(), 3);
    QCOMPARE(d->StaticText2()->TextAlign(), 1);
    QVERIFY(d->PushButton1()->Default());
    // The framework's flag alone would not make Return press the button; the Qt button has to
    // carry the default state too.
    QVERIFY(qobject_cast<QPushButton*>(d->PushButton1()->widget())->isDefault());
    QVERIFY(!d->PushButton1()->Cancel());
}

void AboutBoxTest::checkNowAgainShowsTheSameDialog()
{
    // This handler returns false although it opens the dialog, unlike the About handler, which
    // returns true. The menu choice that follows must find the dialog already open.
    QVERIFY(!App()->_CheckforUpdateCheckNow_Action());
    QPointer<class selfTest> first = selfTest();
    QVERIFY(support::Harness::chooseMenuItem(Window1(), "CheckforUpdateCheckNow"));
    QCOMPARE(selfTest(), first.data());
    QCOMPARE(topLevelsTitled("Self Test"), 1);
    first->Close();
    QTRY_VERIFY(!first);
    // Null once the dialog is deleted, and set again after the next menu choice, so the second
    // dialog is known to come from the menu.
    QVERIFY(!selfTestIfOpen());
    QVERIFY(support::Harness::chooseMenuItem(Window1(), "CheckforUpdateCheckNow"));
    QVERIFY(selfTestIfOpen());
    QCOMPARE(topLevelsTitled("Self Test"), 1);
}

void AboutBoxTest::versionsComeFromTheBuild()
{
    class App* app = App();
    // The same build macros are compiled into this test, so a new version number needs no edit
    // here. The short and the long version are both the full version text.
    QCOMPARE(app->MajorVersion(), TORVANE_VERSION_MAJOR);
    QCOMPARE(app->MinorVersion(), TORVANE_VERSION_MINOR);
    QCOMPARE(app->BugVersion(), TORVANE_VERSION_PATCH);
    QCOMPARE(app->ShortVersion(), QStringLiteral(TORVANE_VERSION_TEXT));
    QCOMPARE(app->LongVersion(), QStringLiteral(TORVANE_VERSION_TEXT));
}

// QTEST_MAIN supplies main() with a QApplication. The moc file is included below it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AboutBoxTest)
#include "tst_aboutbox.moc"

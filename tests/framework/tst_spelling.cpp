// SPDX-License-Identifier: GPL-3.0-or-later
// Spell checking of text areas with the real hunspell library: the system's English
// dictionary, and a small dictionary of our own for another language.
#include "framework/Runtime.h"
#include "framework/SpellDictionary.h"
#include "framework/TextArea.h"
#include "framework/Window.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

namespace {

// Puts text into a window with a single text area and reads back which words are marked as
// misspelt. The dictionary depends on the environment variables LANG and DICPATH, so init() sets
// known values and the tests that need others change them before window() creates the area.
// cleanup() destroys the windows and then restores the environment. The window counts TextChange,
// which shows whether marking words is mistaken for an edit. The search for a dictionary file is
// tested on its own, without a window.
class AreaWindow : public fw::Window
{
public:
    fw::TextArea* area = nullptr;
    int changes = 0;

protected:
    void Layout() override
    {
        setWidth(300);
        setHeight(200);
    }
    void CreateControls() override
    {
        area = new fw::TextArea(this, QStringLiteral("Area"));
        area->setBounds(10, 10, 280, 180);
        area->setMultiline(true);
        area->setAutomaticallyCheckSpelling(true);
        // Connected after the area is set up, so the count starts at zero when the test begins.
        connect(area, &fw::TextArea::TextChange, this, [this] { ++changes; });
    }
};

// A QPointer turns null when the window is destroyed, so a later test does not meet a dangling
// window.
QPointer<AreaWindow> g_window;

// The words of the area's first line that are drawn with the spell-check underline.
QStringList underlined(fw::TextArea* area)
{
    auto* edit = qobject_cast<QTextEdit*>(area->widget());
    const QTextBlock block = edit->document()->firstBlock();
    QStringList words;
    // The marks are read from the layout's extra formats, not from the character formats of the
    // document. Ranges count from the start of the block, as mid() does.
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            words << block.text().mid(range.start, range.length);
    }
    return words;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void makeDictionary(const QString& folder, const QString& name, const QByteArray& words)
{
    // No affix rules, just the encoding, so a word is known only in the exact forms listed.
    writeFile(folder + QLatin1Char('/') + name + QStringLiteral(".aff"), "SET UTF-8\n");
    writeFile(folder + QLatin1Char('/') + name + QStringLiteral(".dic"),
        QByteArray::number(words.count('\n')) + "\n" + words);
}

} // namespace

class SpellingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, and so before any window is made.
    void initTestCase() { fw::RuntimeInitExternalClasses(); }
    void init();
    void cleanup();
    void dictionaryFollowsTheLanguage_data();
    void dictionaryFollowsTheLanguage();
    void misspeltWordsAreUnderlinedAsTyped();
    void anotherLanguageUsesItsOwnDictionary();
    void withoutADictionaryNothingIsUnderlined();
    void aReadOnlyAreaIsNeverUnderlined();

private:
    AreaWindow* window();
    QByteArray m_lang;
    QByteArray m_dicpath;
};

void SpellingTest::init()
{
    m_lang = qgetenv("LANG");
    m_dicpath = qgetenv("DICPATH");
    // The tests would otherwise depend on the language of the machine they run on.
    qputenv("LANG", "en_US.UTF-8");
    qunsetenv("DICPATH");
}

void SpellingTest::cleanup()
{
    fw::destroyAllWindows();
    qputenv("LANG", m_lang);
    // qgetenv() gives an empty array for a variable that is not set, so an empty value is put back
    // as unset.
    if (m_dicpath.isEmpty())
        qunsetenv("DICPATH");
    else
        qputenv("DICPATH", m_dicpath);
}

// The first call in a test makes the window, so the environment must be ready by then. Later calls
// return the same one.
AreaWindow* SpellingTest::window()
{
    AreaWindow* w = fw::liveWindow(g_window);
    w->Show();
    return w;
}

// The rows give the order of preference: the exact name, then another country of the same
// language, then English, then nothing.
void SpellingTest::dictionaryFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("dictionaries");
    QTest::addColumn<QString>("chosen");
    const QStringList usual { "de_DE", "en_US" };
    QTest::newRow("exact") << "de_DE.UTF-8" << usual << "de_DE";
    QTest::newRow("modifier") << "de_DE.UTF-8@euro" << usual << "de_DE";
    // There is no de_CH here, so the German of another country is better than falling back to
    // English.
    QTest::newRow("same_language") << "de_CH.UTF-8" << usual << "de_DE";
    QTest::newRow("bare_language") << "de" << usual << "de_DE";
    QTest::newRow("other_language") << "fr_FR.UTF-8" << usual << "en_US";
    QTest::newRow("c_locale") << "C" << usual << "en_US";
    QTest::newRow("no_lang") << "" << usual << "en_US";
    QTest::newRow("other_english") << "fr_FR.UTF-8" << QStringList { "en_GB" } << "en_GB";
    // "enx_US" starts with "en" but is another language code. The part before the underscore has
    // to match as a whole.
    QTest::newRow("not_a_prefix") << "en_US.UTF-8" << QStringList { "enx_US" } << "";
    QTest::newRow("none") << "fr_FR.UTF-8" << QStringList { "de_DE" } << "";
}

void SpellingTest::dictionaryFollowsTheLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, dictionaries);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    for (const QString& name : dictionaries)
        makeDictionary(folder.path(), name, "word\n");
    // Half a dictionary is none.
    writeFile(folder.path() + QStringLiteral("/fr_FR.dic"), "1\nmot\n");
    // The first folder does not exist and has to be passed over. The lone fr_FR.dic matters in the
    // fr_FR rows: if it counted, it would be found instead of the expected result.
    const QString found
        = fw::SpellDictionary::find(lang, { folder.path() + QStringLiteral("/missing"), folder.path() });
    // The result is the path without an extension, as two files belong to it.
    QCOMPARE(found, chosen.isEmpty() ? QString() : folder.path() + QLatin1Char('/') + chosen);
}

void SpellingTest::misspeltWordsAreUnderlinedAsTyped()
{
    AreaWindow* w = window();
    QVERIFY(w->area->checkingSpelling());
    w->area->SetFocus();
    // The keys arrive one by one, so words are checked while still incomplete and must lose their
    // mark once they are right. "3NT" and "isn't" cover a digit and an apostrophe inside a word.
    QTest::keyClicks(w->area->widget(), QStringLiteral("This is a tset of speling in 3NT, isn't it?"));
    QCOMPARE(underlined(w->area), (QStringList { "tset", "speling" }));
    // Underlining is no change of the text.
    QCOMPARE(w->changes, 43);
    w->area->setText(QStringLiteral("All right now"));
    QCOMPARE(w->changes, 44);
    // The marks of the old text must not stay behind on the new one.
    QCOMPARE(underlined(w->area), QStringList());
}

void SpellingTest::anotherLanguageUsesItsOwnDictionary()
{
    QTemporaryDir folder;
    makeDictionary(folder.path(), QStringLiteral("de_DE"), "Haus\nBaum\n");
    qputenv("DICPATH", folder.path().toUtf8());
    qputenv("LANG", "de_DE.UTF-8");
    AreaWindow* w = window();
    w->area->setText(QStringLiteral("Haus house Baum"));
    // With the German list in place even a correct English word is marked, so the English
    // dictionary is not consulted as well.
    QCOMPARE(underlined(w->area), QStringList { "house" });
}

void SpellingTest::withoutADictionaryNothingIsUnderlined()
{
    QTemporaryDir folder;
    // An empty folder: DICPATH takes the place of the system's folders, so no dictionary is found.
    qputenv("DICPATH", folder.path().toUtf8());
    AreaWindow* w = window();
    // The area was asked to check spelling in CreateControls(), but it must report that it does
    // not when there is no dictionary.
    QVERIFY(!w->area->checkingSpelling());
    w->area->setText(QStringLiteral("a tset"));
    QCOMPARE(underlined(w->area), QStringList());
}

void SpellingTest::aReadOnlyAreaIsNeverUnderlined()
{
    AreaWindow* w = window();
    w->area->setText(QStringLiteral("a tset"));
    QCOMPARE(underlined(w->area), QStringList { "tset" });
    const int changes = w->changes;
    w->area->setReadOnly(true);
    QVERIFY(!w->area->checkingSpelling());
    // Marks that are already drawn have to go when the area becomes read-only.
    QCOMPARE(underlined(w->area), QStringList());
    w->area->setReadOnly(false);
    QCOMPARE(underlined(w->area), QStringList { "tset" });
    // Lets postponed work run, to show that the marks were not just there for a moment.
    QCoreApplication::processEvents();
    QCOMPARE(underlined(w->area), QStringList { "tset" });
    // Switching read-only on and off redraws the marks but must not count as an edit.
    QCOMPARE(w->changes, changes);
}

QTEST_MAIN(SpellingTest)
#include "tst_spelling.moc"

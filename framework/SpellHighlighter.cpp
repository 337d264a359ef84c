// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/SpellHighlighter.h"

#include "framework/SpellDictionary.h"

#include <QTextBoundaryFinder>
#include <QTextCharFormat>

namespace fw {

namespace {

// Words with a digit ("3NT", "2nd") are no words of a dictionary.
bool isWord(QStringView text)
{
    bool letter = false;
    for (QChar c : text) {
        if (c.isDigit())
            return false;
        letter = letter || c.isLetter();
    }
    // A piece without any letter, such as "--" or an empty one, is no word either.
    return letter;
}

} // namespace

// The document becomes the highlighter's parent and deletes it. The dictionary must not be null:
// highlightBlock uses it untested.
SpellHighlighter::SpellHighlighter(QTextDocument* document, std::shared_ptr<SpellDictionary> dictionary)
    : QSyntaxHighlighter(document)
    , m_dictionary(std::move(dictionary))
{
}

SpellHighlighter::~SpellHighlighter() = default;

// Walks the word boundaries of one block, remembering where a word starts until its end is
// reached. In "teh cat", 0 starts a word and 3 ends it, so characters 0 to 2 are checked; 4 starts
// the next.
void SpellHighlighter::highlightBlock(const QString& text)
{
    QTextCharFormat misspelt;
    misspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelt.setUnderlineColor(Qt::red);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    qsizetype start = -1;
    while (words.position() < text.size()) {
        const QTextBoundaryFinder::BoundaryReasons reasons = words.boundaryReasons();
        if (reasons & QTextBoundaryFinder::StartOfItem)
            start = words.position();
        if (words.toNextBoundary() < 0)
            break;
        if (start >= 0 && (words.boundaryReasons() & QTextBoundaryFinder::EndOfItem)) {
            const QStringView word = QStringView(text).sliced(start, words.position() - start);
            if (isWord(word) && !m_dictionary->check(word.toString()))
                setFormat(static_cast<int>(start), static_cast<int>(word.size()), misspelt);
            // Forgets the start, so the gap up to the next word is not taken for a word.
            start = -1;
        }
    }
}

} // namespace fw

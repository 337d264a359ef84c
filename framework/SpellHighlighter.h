// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSyntaxHighlighter>
#include <memory>

namespace fw {

class SpellDictionary;

//! Underlines the misspelt words of a document as they are typed.
class SpellHighlighter final : public QSyntaxHighlighter
{
public:
    SpellHighlighter(QTextDocument* document, std::shared_ptr<SpellDictionary> dictionary);
    ~SpellHighlighter() override;

protected:
    void highlightBlock(const QString& text) override;

private:
    std::shared_ptr<SpellDictionary> m_dictionary;
};

} // namespace fw

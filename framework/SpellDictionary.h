// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;
class QStringEncoder;

namespace fw {

//! A hunspell dictionary of the user's language (LANG), English when there is none.
class SpellDictionary
{
public:
    ~SpellDictionary();

    //! The dictionary for the user's language, shared while it is in use; nullptr when no
    //! dictionary can be found. The folders are those of DICPATH (colon-separated), else
    //! the system's hunspell folders.
    static std::shared_ptr<SpellDictionary> forUserLanguage();
    //! The dictionary's name ("en_US").
    QString name() const { return m_name; }
    //! Whether the word is spelt right; a word the dictionary's encoding cannot hold is.
    bool check(const QString& word) const;

    //! The dictionary file (without ".dic") that forUserLanguage picks for a LANG value
    //! among those folders, empty when none.
    static QString find(const QString& lang, const QStringList& folders);

private:
    SpellDictionary() = default;

    QString m_name;
    std::unique_ptr<Hunspell> m_hunspell;
    std::unique_ptr<QStringEncoder> m_encoder;
};

} // namespace fw

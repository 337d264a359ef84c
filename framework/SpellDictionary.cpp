// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/SpellDictionary.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <hunspell.hxx>

namespace fw {

namespace {

// Finds a hunspell dictionary for the user's language on disk, loads it once for all its users and
// checks words against it. forUserLanguage takes the folders from the environment, lets find turn
// LANG into the path of an .aff/.dic pair, and loads that pair unless the one last loaded is still
// alive and has the same path. Loading also sets up the encoder that check needs to hand a word to
// hunspell in the dictionary's own encoding. An empty path stands for "not found" from the file
// lookup up to forUserLanguage, which turns it into nullptr.
QStringList dictionaryFolders()
{
    const QString path = qEnvironmentVariable("DICPATH");
    // DICPATH replaces the system folders rather than adding to them.
    if (!path.isEmpty())
        return path.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return { QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
        QStringLiteral("/usr/share/myspell/dicts") };
}

// A dictionary is a pair NAME.aff and NAME.dic in one folder.
QString pairIn(const QString& folder, const QString& name)
{
    const QString base = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(base + QLatin1String(".aff")) && QFileInfo::exists(base + QLatin1String(".dic")))
        return base;
    return QString();
}

// The first dictionary of the language ("de", "de_AT", ...) in the folders, by name.
QString anyOfLanguage(const QString& language, const QStringList& folders)
{
    for (const QString& folder : folders) {
        // Folder order counts before name order: with only de_CH in the first folder and de_AT in
        // the second, de_CH is taken.
        QStringList names = QDir(folder).entryList({ language + QLatin1String("*.dic") }, QDir::Files, QDir::Name);
        for (const QString& dic : names) {
            const QString name = dic.chopped(4);
            // The wildcard is too wide: "de*.dic" also matches "den.dic", which is another
            // language. Only "de" itself or "de_..." passes.
            if (name != language && !name.startsWith(language + QLatin1Char('_')))
                continue;
            // A .dic without its .aff is passed over and the search goes on.
            const QString base = pairIn(folder, name);
            if (!base.isEmpty())
                return base;
        }
    }
    return QString();
}

QString exactly(const QString& name, const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QString base = pairIn(folder, name);
        if (!base.isEmpty())
            return base;
    }
    return QString();
}

} // namespace

SpellDictionary::~SpellDictionary() = default;

QString SpellDictionary::find(const QString& lang, const QStringList& folders)
{
    // "de_DE.UTF-8@euro" -> "de_DE", then "de".
    QString locale = lang.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    // An unset LANG gives an empty language, and "C.UTF-8" gives "C"; neither names a language, so
    // both go straight to English.
    if (!language.isEmpty() && language != QLatin1String("C") && language != QLatin1String("POSIX")) {
        QString base = exactly(locale, folders);
        if (base.isEmpty())
            base = anyOfLanguage(language, folders);
        if (!base.isEmpty())
            return base;
    }
    QString base = exactly(QStringLiteral("en_US"), folders);
    return base.isEmpty() ? anyOfLanguage(QStringLiteral("en"), folders) : base;
}

// The folders and LANG are read again at each call, so a changed environment is noticed; a
// dictionary already handed out stays as it is.
std::shared_ptr<SpellDictionary> SpellDictionary::forUserLanguage()
{
    // Loading takes tens of milliseconds (English) to hundreds (large dictionaries): keep it
    // while any field uses it, and for as long as the language and the folders stay the same.
    static std::weak_ptr<SpellDictionary> shared;
    static QString sharedKey;
    const QStringList folders = dictionaryFolders();
    const QString base = find(qEnvironmentVariable("LANG"), folders);
    if (base.isEmpty())
        return nullptr;
    // lock() takes a share before the paths are compared, so the dictionary cannot go away between
    // the test and the return.
    if (auto dictionary = shared.lock(); dictionary && sharedKey == base)
        return dictionary;
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<SpellDictionary> dictionary(new SpellDictionary());
    const QByteArray aff = QFile::encodeName(base + QLatin1String(".aff"));
    const QByteArray dic = QFile::encodeName(base + QLatin1String(".dic"));
    dictionary->m_hunspell = std::make_unique<Hunspell>(aff.constData(), dic.constData());
    dictionary->m_name = QFileInfo(base).fileName();
    const QByteArray encoding = QByteArray::fromStdString(dictionary->m_hunspell->get_dict_encoding());
    auto encoder = std::make_unique<QStringEncoder>(encoding.isEmpty() ? "ISO-8859-1" : encoding.constData());
    // Qt may have no converter for the name the dictionary gives. UTF-8 then still encodes plain
    // ASCII words.
    if (!encoder->isValid())
        encoder = std::make_unique<QStringEncoder>(QStringEncoder::Utf8);
    dictionary->m_encoder = std::move(encoder);
    // Only a weak reference stays here: the callers own the dictionary, and it is freed with the
    // last of them.
    shared = dictionary;
    sharedKey = base;
    return dictionary;
}

bool SpellDictionary::check(const QString& word) const
{
    const QByteArray bytes = m_encoder->encode(word);
    if (m_encoder->hasError()) {
        // The error state sticks to the encoder; without the reset, later words would be accepted
        // unchecked too.
        m_encoder->resetState();
        return true;
    }
    return m_hunspell->spell(bytes.toStdString());
}

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TextField.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QValidator>
#include <algorithm>
#include <vector>

namespace fw {

namespace {

// The positions in text (UTF-16 units) at which its characters begin, and its end.
std::vector<qsizetype> characterBounds(const QString& text)
{
    // Starts with 0 and ends with the text's size, so there is one entry more than characters: "e"
    // with a combining acute accent and then "x" gives 0, 2, 3. Empty text gives just 0, which
    // makes the count 0.
    std::vector<qsizetype> bounds { 0 };
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        bounds.push_back(at);
    if (bounds.back() != text.size())
        bounds.push_back(text.size());
    return bounds;
}

} // namespace

qsizetype characterCount(const QString& text)
{
    return static_cast<qsizetype>(characterBounds(text).size()) - 1;
}

QString leftCharacters(const QString& text, qsizetype count)
{
    const std::vector<qsizetype> bounds = characterBounds(text);
    const auto last = static_cast<qsizetype>(bounds.size()) - 1;
    return text.left(bounds[static_cast<size_t>(std::clamp<qsizetype>(count, 0, last))]);
}

QString withoutLastCharacters(const QString& text, qsizetype count)
{
    const std::vector<qsizetype> bounds = characterBounds(text);
    const auto last = static_cast<qsizetype>(bounds.size()) - 1;
    return text.left(bounds[static_cast<size_t>(std::clamp<qsizetype>(last - count, 0, last))]);
}

class TextFieldEdit final : public QLineEdit
{
public:
    bool acceptTabs = false;

protected:
    // Tab is taken here because QWidget's event handling would move the focus before keyPressEvent
    // saw it. A read-only field swallows it too, so the focus stays; insert() replaces a selection
    // and passes the validator.
    bool event(QEvent* event) override
    {
        if (acceptTabs && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
                if (!isReadOnly())
                    insert(QStringLiteral("\t"));
                return true;
            }
        }
        return QLineEdit::event(event);
    }
};

// QLineEdit's own maximum length also cuts text set by the program; this limit only
// refuses what the user would make longer than the limit. What the user types or pastes
// past the limit is dropped, and a paste keeps as much of its start as fits.
class LengthLimit final : public QValidator
{
public:
    LengthLimit(QLineEdit* edit, int limit)
        : QValidator(edit)
        , m_limit(limit)
        , m_text(edit->text())
        , m_length(characterCount(m_text))
    {
        // Follows changes by user and program alike, so the allowance shrinks with the text: with
        // a limit of 5 and a program text of 8, deleting one character leaves room for 7, not 8.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            m_text = text;
            m_length = characterCount(text);
        });
    }

    //! The program's own text is acceptable, however long.
    void allow(const QString& text) { m_length = std::max(m_length, characterCount(text)); }

    // For a limit of 5, "abcd" with "XYZ" pasted after "ab" arrives as "abXYZcd" with pos 5:
    // excess is 2, end is 5, and the units from 3 up to 5 go, leaving "abXcd" with the cursor at
    // 3.
    State validate(QString& input, int& pos) const override
    {
        const qsizetype room = std::max<qsizetype>(m_limit, m_length);
        const std::vector<qsizetype> bounds = characterBounds(input);
        const auto count = static_cast<qsizetype>(bounds.size()) - 1;
        if (count <= room)
            return Acceptable;
        // What was typed or pasted ends at the cursor: cut its end, whole characters only.
        const qsizetype excess = count - room;
        // The last character bound at or before the cursor, raised to at least excess so that end
        // - excess is never negative.
        auto end = static_cast<qsizetype>(std::upper_bound(bounds.begin(), bounds.end(), pos) - bounds.begin()) - 1;
        end = std::clamp<qsizetype>(end, excess, count);
        const qsizetype from = bounds[static_cast<size_t>(end - excess)];
        input.remove(from, bounds[static_cast<size_t>(end)] - from);
        pos = static_cast<int>(from);
        // Invalid makes the line edit keep its old text; Acceptable makes it take the shortened
        // input.
        return input == m_text ? Invalid : Acceptable;
    }

private:
    int m_limit;
    // Declared before m_length, whose initializer counts it.
    QString m_text;
    qsizetype m_length;
};

TextField::TextField(Window* owner, const QString& name)
    : Control(owner, name)
    , m_edit(new TextFieldEdit())
{
    setWidget(m_edit);
}

QString TextField::Text() const
{
    return m_edit->text();
}

void TextField::setText(const QString& text)
{
    // Must come before setText: QLineEdit runs its validator on text set by the program too, and
    // would take the cut version.
    if (m_limiter)
        m_limiter->allow(text);
    m_edit->setText(text);
}

bool TextField::ReadOnly() const
{
    return m_edit->isReadOnly();
}

void TextField::setReadOnly(bool on)
{
    m_edit->setReadOnly(on);
}

void TextField::setLimitText(int limit)
{
    m_limit = limit;
    LengthLimit* previous = m_limiter;
    // The new limiter counts the text already there, so lowering the limit cuts nothing. The old
    // one is deleted only after the edit has let go of it.
    m_limiter = limit > 0 ? new LengthLimit(m_edit, limit) : nullptr;
    m_edit->setValidator(m_limiter);
    delete previous;
}

void TextField::setAlignment(int alignment)
{
    m_alignment = alignment;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == 2)
        horizontal = Qt::AlignHCenter;
    else if (alignment == 3)
        horizontal = Qt::AlignRight;
    // QLineEdit's setAlignment replaces the vertical part as well, so the centring is given again.
    m_edit->setAlignment(horizontal | Qt::AlignVCenter);
}

void TextField::setAcceptTabs(bool on)
{
    m_edit->acceptTabs = on;
}

void TextField::setBorder(bool on)
{
    m_edit->setFrame(on);
}

void TextField::applyFont()
{
    Control::applyFont();
    applyTextColor(m_edit, QPalette::Text);
}

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TextField.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace fw {

class TextFieldEdit final : public QLineEdit
{
public:
    bool acceptTabs = false;

protected:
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
        , m_length(m_text.size())
    {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            m_text = text;
            m_length = text.size();
        });
    }

    //! The program's own text is acceptable, however long.
    void allow(qsizetype length) { m_length = std::max(m_length, length); }

    State validate(QString& input, int& pos) const override
    {
        const qsizetype room = std::max<qsizetype>(m_limit, m_length);
        if (input.size() <= room)
            return Acceptable;
        // What was typed or pasted ends at the cursor: cut its end, never half a character.
        qsizetype excess = input.size() - room;
        qsizetype end = std::clamp<qsizetype>(pos, excess, input.size());
        qsizetype start = end - excess;
        if (start > 0 && input.at(start).isLowSurrogate())
            --start;
        input.remove(start, end - start);
        pos = static_cast<int>(start);
        return input == m_text ? Invalid : Acceptable;
    }

private:
    int m_limit;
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
    if (m_limiter)
        m_limiter->allow(text.size());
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

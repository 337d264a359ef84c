// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Control.h"

namespace fw {

class LengthLimit;
class TextFieldEdit;

// A character, wherever the program counts them in a name, is what the user sees as one:
// a grapheme cluster (a letter with its combining marks, an emoji with its modifiers or
// joined parts, a flag), so that no count or cut breaks one apart.
//! The number of characters of text.
qsizetype characterCount(const QString& text);
//! The first count characters of text; all of it when it has fewer.
QString leftCharacters(const QString& text, qsizetype count);
//! text without its last count characters; empty when it has no more.
QString withoutLastCharacters(const QString& text, qsizetype count);

//! A one-line text field.
class TextField : public Control
{
    Q_OBJECT
public:
    TextField(Window* owner, const QString& name);

    QString Text() const;
    void setText(const QString& text);
    bool ReadOnly() const;
    void setReadOnly(bool on);
    //! The most characters the user can type in (0: no limit), counted as characterCount
    //! counts them. Text set by the program is kept whole.
    int LimitText() const { return m_limit; }
    void setLimitText(int limit);
    //! 0 the default (left), 1 left, 2 centred, 3 right.
    int Alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    //! On: Tab types a TAB; off: Tab moves the focus on.
    void setAcceptTabs(bool on);
    void setBorder(bool on);

protected:
    void applyFont() override;

private:
    TextFieldEdit* m_edit;
    LengthLimit* m_limiter = nullptr;
    int m_limit = 0;
    int m_alignment = 0;
};

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Label.h"

#include <QLabel>

namespace fw {

// Shows plain text in a Qt label and keeps the caller's string beside it, so that Text returns the
// line ends just as they were set. The label's alignment follows from both the text alignment and
// the multi-line setting, so the setters of the two store their value and then go through
// applyAlignment.
Label::Label(Window* owner, const QString& name)
    : Control(owner, name)
    , m_label(new QLabel())
{
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAutoFillBackground(true);
    setWidget(m_label);
    setTabStop(false);
    applyAlignment();
}

QString Label::Text() const
{
    return m_text;
}

void Label::setText(const QString& text)
{
    m_text = text;
    // Qt breaks plain text at LF only.
    QString shown = text;
    // CR LF goes first; otherwise its CR would become a second LF and an empty line would show
    // between the two.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_label->setText(shown);
}

void Label::setTextAlign(int align)
{
    m_align = align;
    applyAlignment();
}

void Label::setMultiline(bool on)
{
    m_multiline = on;
    m_label->setWordWrap(on);
    applyAlignment();
}

void Label::setSelectable(bool on)
{
    m_label->setTextInteractionFlags(on ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void Label::setTransparent(bool on)
{
    m_label->setAutoFillBackground(!on);
}

void Label::applyAlignment()
{
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (m_align == 2)
        horizontal = Qt::AlignHCenter;
    else if (m_align == 3)
        horizontal = Qt::AlignRight;
    // A single line is centred vertically, while multi-line text starts at the top.
    m_label->setAlignment(horizontal | (m_multiline ? Qt::AlignTop : Qt::AlignVCenter));
}

void Label::applyFont()
{
    Control::applyFont();
    // Selectable text paints with the Text role, the rest with WindowText.
    applyTextColor(m_label, QPalette::Text);
}

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TextArea.h"

#include <QTextEdit>

namespace fw {

TextArea::TextArea(Window* owner, const QString& name)
    : Control(owner, name)
    , m_edit(new QTextEdit())
{
    m_edit->setAcceptRichText(false);
    m_edit->setTabChangesFocus(true);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_edit->setLineWrapMode(QTextEdit::WidgetWidth);
    connect(m_edit, &QTextEdit::textChanged, this, [this] {
        if (!m_settingText)
            Q_EMIT TextChange(this);
    });
    setWidget(m_edit);
}

QString TextArea::Text() const
{
    QString text = m_edit->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text;
}

void TextArea::setText(const QString& text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (plain == m_edit->toPlainText())
        return;
    // Replacing the text is one change, however Qt reports it.
    m_settingText = true;
    m_edit->setPlainText(plain);
    m_settingText = false;
    Q_EMIT TextChange(this);
}

bool TextArea::ReadOnly() const
{
    return m_edit->isReadOnly();
}

void TextArea::setReadOnly(bool on)
{
    m_edit->setReadOnly(on);
}

void TextArea::setMultiline(bool on)
{
    m_edit->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TextArea::setAcceptTabs(bool on)
{
    m_edit->setTabChangesFocus(!on);
}

void TextArea::setBorder(bool on)
{
    m_edit->setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TextArea::applyFont()
{
    Control::applyFont();
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, TextColor());
    m_edit->setPalette(palette);
}

} // namespace fw

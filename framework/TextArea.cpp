// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TextArea.h"

#include "framework/SpellDictionary.h"
#include "framework/SpellHighlighter.h"
#include "framework/Text.h"

#include <QEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace fw {

// Puts a QTextEdit behind a control with CR line ends and a single change signal. Text goes in
// with its line ends turned to LF and comes out through textOf, which swaps breaks one for one, so
// offsets into Text() match the document's cursor positions. m_settingText mutes the widget's own
// change reports while the code replaces text or touches spelling marks. A selection hidden in an
// inactive window lives in m_hidden; selection() puts it back for the methods that read, move or
// style it.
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
    m_edit->installEventFilter(this);
}

bool TextArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && m_hideSelection) {
        if (event->type() == QEvent::WindowDeactivate && m_edit->textCursor().hasSelection()) {
            // Qt draws an inactive selection as an active one: take it off the screen only.
            QTextCursor cursor = m_edit->textCursor();
            // Saved before clearSelection, which moves the anchor onto the position: a selection
            // from 2 to 5 would otherwise be remembered as 5 to 5.
            m_hidden = std::make_pair(cursor.anchor(), cursor.position());
            cursor.clearSelection();
            m_edit->setTextCursor(cursor);
        } else if (event->type() == QEvent::WindowActivate && m_hidden) {
            // Read while m_hidden still holds the range; after the reset selection() would return
            // the collapsed cursor.
            const QTextCursor cursor = selection();
            m_hidden.reset();
            m_edit->setTextCursor(cursor);
        }
    }
    return Control::eventFilter(watched, event);
}

QTextCursor TextArea::selection() const
{
    // This is a copy, so moving it leaves the widget's cursor alone. The anchor is set first and
    // the position with KeepAnchor, which keeps the direction of a selection made backwards.
    QTextCursor cursor = m_edit->textCursor();
    if (m_hidden) {
        cursor.setPosition(m_hidden->first);
        cursor.setPosition(m_hidden->second, QTextCursor::KeepAnchor);
    }
    return cursor;
}

namespace {

// The document's text with each break between lines as lineEnd. Qt's own plain text would
// also turn every no-break space into a blank.
QString textOf(const QTextEdit* edit, QChar lineEnd)
{
    QString text = edit->document()->toRawText();
    for (QChar& c : text) {
        switch (c.unicode()) {
        case 0xfdd0: // the beginning and the end of a frame
        case 0xfdd1:
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case u'\n':
            c = lineEnd;
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace

QString TextArea::Text() const
{
    return textOf(m_edit, QLatin1Char('\r'));
}

void TextArea::setText(const QString& text)
{
    QString plain = text;
    // CR LF goes first: were lone CRs replaced before it, "a\r\nb" would gain an empty line.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Setting the same text again, whatever its line ends, keeps the cursor and undo history and
    // sends no TextChange.
    if (plain == textOf(m_edit, QLatin1Char('\n')))
        return;
    // Replacing the text is one change, however Qt reports it.
    m_hidden.reset();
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
    // QTextEdit::setReadOnly resets the interaction flags, so selecting by keyboard has to be
    // added after it.
    if (on)
        m_edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Undo ignores read-only: it would take back what the program did to the text.
    m_edit->setUndoRedoEnabled(!on);
    updateSpelling();
}

void TextArea::setScrollbarVertical(bool on)
{
    m_edit->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TextArea::setScrollbarHorizontal(bool on)
{
    m_edit->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

int TextArea::SelStart() const
{
    return selection().selectionStart();
}

void TextArea::setSelStart(int start)
{
    QTextCursor cursor = selection();
    m_hidden.reset();
    // characterCount() includes the final paragraph mark: "abc" counts 4, so a start of 10 becomes
    // 3, the end of the text. Moving without KeepAnchor empties the selection.
    cursor.setPosition(std::clamp(start, 0, static_cast<int>(m_edit->document()->characterCount() - 1)));
    m_edit->setTextCursor(cursor);
}

int TextArea::SelLength() const
{
    const QTextCursor cursor = selection();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TextArea::setSelLength(int length)
{
    QTextCursor cursor = selection();
    m_hidden.reset();
    const int start = cursor.selectionStart();
    // In "hello" a start of 1 and a length of 10 end at 5; a negative length gives an empty
    // selection.
    const int end = std::clamp(start + length, start, static_cast<int>(m_edit->document()->characterCount() - 1));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
}

void TextArea::setSelBold(bool on)
{
    if (!m_styled)
        return;
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    selection().mergeCharFormat(format);
}

void TextArea::setSelTextColor(const QColor& color)
{
    if (!m_styled)
        return;
    QTextCharFormat format;
    format.setForeground(color);
    selection().mergeCharFormat(format);
}

StyledTextPrinterPtr TextArea::styledTextPrinter(GraphicsPtr graphics, int width) const
{
    // A clone, so the font set below and the printer's layout do not touch the text on screen.
    std::unique_ptr<QTextDocument> text(m_edit->document()->clone());
    const QString family = TextEquals(TextFont(), QStringLiteral("System")) ? graphics->TextFont() : TextFont();
    QFont font = resolvedFont(family, TextSize() > 0 ? TextSize() : graphics->TextSize(), Bold());
    font.setItalic(Italic());
    font.setUnderline(Underline());
    text->setDefaultFont(font);
    return std::make_shared<StyledTextPrinter>(std::move(graphics), std::move(text), width, TextColor());
}

void TextArea::setAutomaticallyCheckSpelling(bool on)
{
    m_checkSpelling = on;
    updateSpelling();
}

void TextArea::updateSpelling()
{
    const bool wanted = m_checkSpelling && !m_edit->isReadOnly();
    // Nothing to do when the checker's presence already matches. With no dictionary m_speller
    // stays null, so a later call with checking wanted looks for one again.
    if (wanted == (m_speller != nullptr))
        return;
    if (!wanted) {
        // Removing the highlighter clears its underlines, which must not count as a text change.
        // The flag's old value is put back, not simply false.
        const bool setting = m_settingText;
        m_settingText = true;
        delete m_speller;
        m_speller = nullptr;
        m_settingText = setting;
        return;
    }
    if (std::shared_ptr<SpellDictionary> dictionary = SpellDictionary::forUserLanguage()) {
        // Underlining changes formats, not text: no TextChange for it.
        const bool setting = m_settingText;
        m_settingText = true;
        m_speller = new SpellHighlighter(m_edit->document(), std::move(dictionary));
        m_speller->rehighlight();
        m_settingText = setting;
    }
}

void TextArea::setMultiline(bool on)
{
    // Off stops the wrapping only: line breaks in the text still start new lines.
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
    applyTextColor(m_edit, QPalette::Text);
}

} // namespace fw

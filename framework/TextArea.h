// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Control.h"
#include "framework/Graphics.h"
#include "framework/StyledTextPrinter.h"

#include <QTextCursor>
#include <optional>
#include <utility>

class QTextEdit;

namespace fw {

class SpellHighlighter;

//! A multi-line text field. Its text has CR (Chr 13) line ends; text set with CR, LF or
//! CR LF line ends is taken alike. A styled area keeps bold and colour per character.
class TextArea : public Control
{
    Q_OBJECT
public:
    TextArea(Window* owner, const QString& name);

    QString Text() const;
    void setText(const QString& text);
    bool ReadOnly() const;
    //! A read-only area can still be selected, by mouse and keys, scrolled and copied.
    void setReadOnly(bool on);
    //! On: long lines wrap at the field's width; off: they run on.
    void setMultiline(bool on);
    //! On: Tab types a TAB; off: Tab moves the focus on.
    void setAcceptTabs(bool on);
    void setBorder(bool on);
    //! On: misspelt words are underlined as they are typed, with the dictionary of the
    //! user's language; never while the area is read-only or no dictionary is found.
    bool AutomaticallyCheckSpelling() const { return m_checkSpelling; }
    void setAutomaticallyCheckSpelling(bool on);
    //! Whether words are being checked now.
    bool checkingSpelling() const { return m_speller != nullptr; }
    bool Styled() const { return m_styled; }
    void setStyled(bool on) { m_styled = on; }
    void setScrollbarVertical(bool on);
    void setScrollbarHorizontal(bool on);

    //! On: the selection is not shown while the area's window is inactive; it is kept, and
    //! shows again when the window is active.
    void setHideSelection(bool on) { m_hideSelection = on; }

    //! The selection, in characters of Text(); setting the start empties the selection.
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    //! Style the selected characters of a styled area.
    void setSelBold(bool on);
    void setSelTextColor(const QColor& color);

    //! A printer of the area's styled text at width points. The text keeps its own styles;
    //! what it leaves to the system (the "System" font, the default size) comes from the
    //! graphics' settings as they are now.
    StyledTextPrinterPtr styledTextPrinter(GraphicsPtr graphics, int width) const;

Q_SIGNALS:
    //! The text changed, by typing or by the program.
    void TextChange(fw::TextArea* area);

protected:
    void applyFont() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateSpelling();
    //! The cursor with its selection, also while the selection is hidden.
    QTextCursor selection() const;

    QTextEdit* m_edit;
    //! Owned by the area's document.
    SpellHighlighter* m_speller = nullptr;
    bool m_settingText = false;
    bool m_styled = false;
    bool m_checkSpelling = false;
    bool m_hideSelection = false;
    //! The anchor and position of a selection hidden while the window is inactive.
    std::optional<std::pair<int, int>> m_hidden;
};

} // namespace fw

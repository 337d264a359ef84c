// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Control.h"

class QTextEdit;

namespace fw {

//! A multi-line text field of plain text. Its text has CR (Chr 13) line ends; text set
//! with CR, LF or CR LF line ends is taken alike.
class TextArea : public Control
{
    Q_OBJECT
public:
    TextArea(Window* owner, const QString& name);

    QString Text() const;
    void setText(const QString& text);
    bool ReadOnly() const;
    void setReadOnly(bool on);
    //! On: long lines wrap at the field's width; off: they run on.
    void setMultiline(bool on);
    //! On: Tab types a TAB; off: Tab moves the focus on.
    void setAcceptTabs(bool on);
    void setBorder(bool on);

Q_SIGNALS:
    //! The text changed, by typing or by the program.
    void TextChange(fw::TextArea* area);

protected:
    void applyFont() override;

private:
    QTextEdit* m_edit;
    bool m_settingText = false;
};

} // namespace fw

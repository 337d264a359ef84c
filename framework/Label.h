// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Control.h"

class QLabel;

namespace fw {

//! A static text: one line unless made multi-line, plain text (never markup), opaque
//! unless made transparent. CR, LF and CR LF all break the line. It takes no keyboard focus.
class Label : public Control
{
    Q_OBJECT
public:
    Label(Window* owner, const QString& name);

    QString Text() const;
    void setText(const QString& text);
    //! 0 the default (left), 1 left, 2 centred, 3 right.
    int TextAlign() const { return m_align; }
    void setTextAlign(int align);
    //! Multi-line text wraps at the label's width.
    void setMultiline(bool on);
    void setSelectable(bool on);
    void setTransparent(bool on);

protected:
    void applyFont() override;

private:
    void applyAlignment();

    QLabel* m_label;
    QString m_text;
    int m_align = 0;
    bool m_multiline = false;
};

} // namespace fw

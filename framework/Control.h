// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QString>

class QWidget;

namespace fw {

class Window;

//! A control of a window: bounds in content coordinates, text style, focus, an Open event.
class Control : public QObject
{
    Q_OBJECT
public:
    Control(Window* owner, const QString& name);
    ~Control() override;

    QString Name() const { return objectName(); }
    Window* owner() const { return m_owner; }

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void setBounds(int left, int top, int width, int height);

    bool Enabled() const;
    virtual void setEnabled(bool on);
    bool Visible() const { return m_visible; }
    void setVisible(bool on);

    int TabIndex() const { return m_tabIndex; }
    void setTabIndex(int index) { m_tabIndex = index; }
    bool TabStop() const { return m_tabStop; }
    void setTabStop(bool on);

    QString TextFont() const { return m_font; }
    void setTextFont(const QString& family);
    double TextSize() const { return m_textSize; }
    void setTextSize(double points);
    bool Bold() const { return m_bold; }
    void setBold(bool on);
    bool Italic() const { return m_italic; }
    void setItalic(bool on);
    bool Underline() const { return m_underline; }
    void setUnderline(bool on);
    QColor TextColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    void setTextUnit(int) { }
    void setAutoDeactivate(bool) { }
    void setHelpTag(const QString&) { }

    void SetFocus();
    bool hasFocus() const;
    //! Repaints at once.
    void Refresh();

    //! The control that holds this one (a group box), or nullptr.
    Control* container() const { return m_container; }
    void setContainer(Control* box);

    //! Framework-internal.
    QWidget* widget() const { return m_widget; }
    //! The widget children of this control are placed in (a group box's).
    virtual QWidget* childArea() const;
    //! Raised by the window once every control exists.
    void raiseOpen() { Q_EMIT Open(this); }
    //! Puts the widget at the control's bounds (again, once its caption is known).
    void placeWidget();

Q_SIGNALS:
    void Open(fw::Control* control);

protected:
    //! Subclasses make their widget and hand it over; it gets the bounds and style.
    void setWidget(QWidget* widget);
    QWidget* parentArea() const;
    virtual void applyFont();
    //! Gives widget's role the text colour while enabled; disabled, the style's dimmed one stays.
    void applyTextColor(QWidget* widget, int role) const;

private:
    Window* m_owner;
    Control* m_container = nullptr;
    QWidget* m_widget = nullptr;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_visible = true;
    bool m_enabled = true;
    int m_tabIndex = -1;
    bool m_tabStop = true;
    QString m_font = QStringLiteral("System");
    double m_textSize = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    QColor m_textColor = Qt::black;
};

} // namespace fw

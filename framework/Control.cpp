// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Control.h"

#include "framework/Window.h"

#include <QAbstractButton>
#include <QFont>
#include <QPalette>
#include <QWidget>
#include <algorithm>

namespace fw {

Control::Control(Window* owner, const QString& name)
    : QObject(owner)
    , m_owner(owner)
{
    setObjectName(name);
    if (owner)
        owner->addControl(this);
}

Control::~Control() = default;

QWidget* Control::childArea() const
{
    return m_widget;
}

QWidget* Control::parentArea() const
{
    if (m_container && m_container->childArea())
        return m_container->childArea();
    return m_owner ? m_owner->contentWidget() : nullptr;
}

void Control::setContainer(Control* box)
{
    m_container = box;
    if (m_widget) {
        m_widget->setParent(parentArea());
        placeWidget();
    }
}

void Control::setWidget(QWidget* widget)
{
    m_widget = widget;
    m_widget->setObjectName(objectName());
    m_widget->setParent(parentArea());
    setTabStop(m_tabStop);
    applyFont();
    placeWidget();
}

void Control::placeWidget()
{
    if (!m_widget)
        return;
    int x = m_left;
    int y = m_top;
    if (m_container) {
        x -= m_container->Left();
        y -= m_container->Top();
    }
    int width = m_width;
    // A check box or radio button caption is never cut: with another desktop font than the
    // one a layout was made for, the button takes the room its caption needs, up to the
    // edge of what holds it.
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget); button && button->isCheckable()) {
        const int room = m_widget->parentWidget() ? m_widget->parentWidget()->width() - x - 2 : width;
        width = std::max(width, std::min(m_widget->sizeHint().width(), room));
    }
    m_widget->setGeometry(x, y, width, m_height);
    // A control placed wholly outside the content area is never seen: keep it unmapped,
    // so it takes no focus and costs no painting.
    const bool outside = m_owner
        && (m_left >= m_owner->Width() || m_top >= m_owner->Height() || m_left + m_width <= 0 || m_top + m_height <= 0);
    m_widget->setVisible(m_visible && !outside);
}

void Control::setBounds(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    placeWidget();
}

bool Control::Enabled() const
{
    return m_enabled;
}

void Control::setEnabled(bool on)
{
    m_enabled = on;
    if (m_widget)
        m_widget->setEnabled(on);
}

void Control::setVisible(bool on)
{
    m_visible = on;
    placeWidget();
}

void Control::setTabStop(bool on)
{
    m_tabStop = on;
    if (m_widget)
        m_widget->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void Control::setTextFont(const QString& family)
{
    m_font = family;
    applyFont();
}

void Control::setTextSize(double points)
{
    m_textSize = points;
    applyFont();
}

void Control::setBold(bool on)
{
    m_bold = on;
    applyFont();
}

void Control::setItalic(bool on)
{
    m_italic = on;
    applyFont();
}

void Control::setUnderline(bool on)
{
    m_underline = on;
    applyFont();
}

void Control::setTextColor(const QColor& color)
{
    m_textColor = color;
    applyFont();
}

void Control::applyFont()
{
    if (!m_widget)
        return;
    QFont font = m_widget->font();
    // "System" is the desktop's own font; any other family is asked for by name.
    if (m_font != QLatin1String("System") && !m_font.isEmpty())
        font.setFamily(m_font);
    // Sizes come with layouts made at 72 dots per inch, where a point is a pixel: taken as
    // points at 96, text would outgrow the bounds it was laid out in.
    if (m_textSize > 0)
        font.setPixelSize(std::max(1, qRound(m_textSize)));
    font.setBold(m_bold);
    font.setItalic(m_italic);
    font.setUnderline(m_underline);
    m_widget->setFont(font);
    applyTextColor(m_widget, QPalette::WindowText);
    applyTextColor(m_widget, QPalette::ButtonText);
}

void Control::applyTextColor(QWidget* widget, int role) const
{
    // Only the enabled groups: a disabled control keeps the style's dimmed text and looks disabled.
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        palette.setColor(group, static_cast<QPalette::ColorRole>(role), m_textColor);
    widget->setPalette(palette);
}

void Control::SetFocus()
{
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const
{
    return m_widget && m_widget->hasFocus();
}

void Control::Refresh()
{
    if (m_widget)
        m_widget->repaint();
}

} // namespace fw

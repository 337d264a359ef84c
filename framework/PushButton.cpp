// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/PushButton.h"

#include "framework/Window.h"

#include <QKeyEvent>
#include <QPushButton>

namespace fw {

// Wraps a QPushButton and raises Action for its clicks, and lets Return and Escape click it from
// elsewhere in the window. setDefault and setCancel record the role and install this object as an
// event filter on the owner's widget. eventFilter then turns a matching key press into a click,
// which reaches Action through the same connection as the mouse.
PushButton::PushButton(Window* owner, const QString& name)
    : Control(owner, name)
    , m_button(new QPushButton())
{
    // An auto-default button in a dialog becomes the default when it gets the focus, which would
    // bypass m_default.
    m_button->setAutoDefault(false);
    connect(m_button, &QPushButton::clicked, this, [this] { Q_EMIT Action(this); });
    setWidget(m_button);
}

QString PushButton::Caption() const
{
    return m_button->text();
}

void PushButton::setCaption(const QString& caption)
{
    m_button->setText(caption);
}

void PushButton::setDefault(bool on)
{
    if (on && owner()) {
        for (Control* c : owner()->controls()) {
            // The call on the other button passes false, so it skips this loop and cannot recurse
            // further.
            auto* other = qobject_cast<PushButton*>(c);
            if (other && other != this && other->m_default)
                other->setDefault(false);
        }
    }
    m_default = on;
    m_button->setDefault(on);
    if (on)
        watchWindowKeys();
}

void PushButton::setCancel(bool on)
{
    m_cancel = on;
    if (on)
        watchWindowKeys();
}

void PushButton::Push()
{
    Q_EMIT Action(this);
}

// Return and Escape that no control took travel up to the window; the default and the
// cancel button catch them there.
void PushButton::watchWindowKeys()
{
    // Installed once and kept even when the role is turned off, since eventFilter checks the flags
    // itself. Without a window widget m_watching stays false, so a later call can try again.
    if (m_watching || !owner() || !owner()->widget())
        return;
    owner()->widget()->installEventFilter(this);
    m_watching = true;
}

bool PushButton::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return Control::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool isReturn = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool isEscape = key->key() == Qt::Key_Escape;
    if ((m_default && isReturn) || (m_cancel && isEscape)) {
        // A disabled or hidden button is not clicked, but the key still counts as handled.
        if (m_button->isEnabled() && m_button->isVisible())
            m_button->click();
        return true;
    }
    return false;
}

} // namespace fw

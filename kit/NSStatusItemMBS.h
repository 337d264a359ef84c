// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

class QSystemTrayIcon;

namespace kit {

class NSMenuMBS;

//! An item in the desktop's tray, showing its title drawn as an icon, with an optional menu.
//! Without a tray the item simply never appears.
class NSStatusItemMBS
{
public:
    NSStatusItemMBS();
    virtual ~NSStatusItemMBS();
    NSStatusItemMBS(const NSStatusItemMBS&) = delete;
    NSStatusItemMBS& operator=(const NSStatusItemMBS&) = delete;

    //! Puts the item into the tray; false when the desktop has no tray. A tray item is
    //! always as wide as the tray makes it, so the length is only kept.
    bool CreateMenu(float length);
    float Length() const { return m_length; }
    //! Drawn into the icon once the item is in the tray.
    QString Title() const { return m_title; }
    void setTitle(const QString& title);
    //! Trays highlight a clicked item themselves; the value is only kept.
    bool HighlightMode() const { return m_highlightMode; }
    void setHighlightMode(bool on) { m_highlightMode = on; }
    //! Opened by a click on the item.
    std::shared_ptr<NSMenuMBS> Menu() const { return m_menu; }
    void setMenu(std::shared_ptr<NSMenuMBS> menu);
    //! A disabled item neither opens its menu nor raises its events.
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    //! Takes the item out of the tray.
    void Close();

    //! The tray icon while the item is in the tray, else nullptr.
    QSystemTrayIcon* backing() const { return m_tray.get(); }

protected:
    //! A click on the item.
    virtual void Event_Action() { }
    //! A double click on the item.
    virtual void Event_DoubleAction() { }

private:
    void applyTitle();
    void applyMenu();
    void popUpMenu();

    std::unique_ptr<QSystemTrayIcon> m_tray;
    std::shared_ptr<NSMenuMBS> m_menu;
    QString m_title;
    float m_length = 0;
    bool m_highlightMode = false;
    bool m_enabled = true;
};

} // namespace kit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace fw {

//! A menu title or item; a menu bar is the root of a tree of them, found by Name.
class MenuItem
{
public:
    MenuItem() = default;
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    //! The caption, "&" before the mnemonic; "-" makes a separator.
    QString Text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    //! "Cmd+P" and the like; Cmd is rendered as Ctrl.
    QString KeyboardShortcut() const { return m_shortcut; }
    void setKeyboardShortcut(const QString& shortcut) { m_shortcut = shortcut; }
    bool AutoEnable() const { return m_autoEnable; }
    void setAutoEnable(bool on) { m_autoEnable = on; }

    //! Appends item (taking ownership) as the last child.
    void Append(MenuItem* item);
    //! The direct child with that Name (letter case ignored), or nullptr.
    MenuItem* Child(const QString& name) const;
    //! The item with that Name anywhere below this one, or nullptr.
    MenuItem* find(const QString& name) const;
    int Count() const { return static_cast<int>(m_children.size()); }
    MenuItem* Item(int index) const;

    bool isSeparator() const { return m_text == QLatin1String("-"); }
    //! True for the items the framework handles itself when the program does not.
    virtual bool isQuitItem() const { return false; }

private:
    QString m_name;
    QString m_text;
    QString m_shortcut;
    bool m_autoEnable = false;
    std::vector<std::unique_ptr<MenuItem>> m_children;
};

//! An item the platform would move into the application menu; Linux has none, so it
//! stays where it is declared.
class AppleMenuItem : public MenuItem
{
};

class QuitMenuItem : public MenuItem
{
public:
    bool isQuitItem() const override { return true; }
};

class MenuBar : public MenuItem
{
protected:
    //! Appends a menu title, setting Name, AutoEnable, Text and an empty shortcut in turn.
    void addMenu(MenuItem* title, const QString& name, const QString& text);
    //! Appends item to the menu named menu; a separator ("-") gets no shortcut.
    void addItem(
        const QString& menu, MenuItem* item, const QString& name, const QString& text, const QString& shortcut);
};

} // namespace fw

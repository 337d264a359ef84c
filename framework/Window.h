// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Application.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QEventLoop;
class QWidget;

namespace fw {

class Control;
class MenuBar;
class WindowWidget;

//! A top-level window: built in steps (Layout, CreateControls, AddMenuHandlers),
//! then its controls' and its own Open events, then shown.
class Window : public QObject
{
    Q_OBJECT
public:
    Window();
    ~Window() override;

    //! Runs the construction steps and the Open events; called once by the getter.
    void construct();
    //! A window counts as live from its construction until it is closed.
    bool isLive() const { return !m_closed; }

    QString Title() const { return m_title; }
    void setTitle(const QString& title);
    //! Content area size (the menu bar sits above it).
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void setWidth(int width);
    void setHeight(int height);
    //! Screen position of the window.
    int Top() const;
    int Left() const;
    void setTop(int top);
    void setLeft(int left);

    void setResizeable(bool on);
    void setLiveResize(bool) { }
    void setMinWidth(int w) { m_minWidth = w; }
    void setMinHeight(int h) { m_minHeight = h; }
    void setMaxWidth(int w) { m_maxWidth = w; }
    void setMaxHeight(int h) { m_maxHeight = h; }
    //! 0 titled document window, 1 modal dialog.
    void setFrame(int frame);
    int Frame() const { return m_frame; }
    void setCloseButton(bool on) { m_closeButton = on; }
    void setMinimizeButton(bool on) { m_minimizeButton = on; }
    void setMaximizeButton(bool on) { m_maximizeButton = on; }
    void setPlacement(int) { }
    void setVisible(bool on) { m_visibleSetting = on; }
    bool Visible() const;
    void setFullScreen(bool) { }
    void setComposite(bool) { }
    void setHasBackColor(bool on) { m_hasBackColor = on; }
    void setBackColor(const QColor& color) { m_backColor = color; }
    void setMacProcID(int) { }

    fw::MenuBar* MenuBar() const;
    void setMenuBar(fw::MenuBar* bar) { m_menuBar = bar; }
    void setMenuBarVisible(bool on) { m_menuBarVisible = on; }

    //! Shows the window, raised and active; a minimised one comes back.
    void Show();
    //! Shows the window modal to the whole application and returns once it is closed.
    void ShowModal();
    void Hide();
    //! Raises Event_Close, then the window is gone.
    void Close();

    void _AddMenuHandler(const QString& itemName, const MenuHandler& handler);
    bool runMenuHandler(const QString& itemName, bool* found) const;

    Control* control(const QString& name) const;
    const std::vector<Control*>& controls() const { return m_controls; }
    void addControl(Control* control);

    //! Framework-internal: the widget that holds the controls.
    QWidget* contentWidget() const;
    QWidget* widget() const;
    static Window* fromWidget(const QWidget* widget);
    //! Called by the key router; returns true when the key counts as handled.
    bool deliverKeyDown(const QString& key);

protected:
    virtual void Layout() { }
    virtual void CreateControls() { }
    virtual void AddMenuHandlers() { }
    virtual void Event_Open() { }
    virtual void Event_Close() { }
    virtual void Event_Moved() { }
    virtual bool Event_KeyDown(const QString& key);

private:
    friend class WindowWidget;
    void handleCloseRequest();
    void handleMoved();
    void applySettings();
    void buildMenuBar();
    void applyTabOrder();
    void keepTitleBarOnScreen();

    WindowWidget* m_widget = nullptr;
    QWidget* m_content = nullptr;
    std::vector<Control*> m_controls;
    QHash<QString, MenuHandler> m_handlers;
    QString m_title;
    int m_width = 300;
    int m_height = 300;
    int m_minWidth = 64;
    int m_minHeight = 64;
    int m_maxWidth = 32000;
    int m_maxHeight = 32000;
    int m_frame = 0;
    bool m_resizeable = true;
    bool m_closeButton = true;
    bool m_minimizeButton = true;
    bool m_maximizeButton = true;
    bool m_visibleSetting = true;
    bool m_hasBackColor = false;
    QColor m_backColor = Qt::white;
    fw::MenuBar* m_menuBar = nullptr;
    bool m_menuBarVisible = false;
    bool m_constructing = false;
    bool m_opened = false;
    bool m_shown = false;
    bool m_closed = false;
    QPointer<QEventLoop> m_modalLoop;
};

//! The one live instance of T, made (and constructed) when there is none. A window
//! under construction is already live; a closed one is not.
template <class T> T* liveWindow(QPointer<T>& slot)
{
    if (slot && slot->isLive())
        return slot.data();
    auto* window = new T();
    slot = window;
    window->construct();
    return window;
}

//! Quits as quitting does on the platform: every window is closed first, the front one
//! first, so each one's Close handler runs (the control panel's saves the settings), and
//! then the event loop ends with 0.
void QuitClosingWindows();

//! Closes every live window and deletes it at once (between test cases).
void destroyAllWindows();

} // namespace fw

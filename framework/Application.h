// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

namespace fw {

class MenuBar;

using MenuHandler = std::function<bool()>;

//! The application object: its Open event, its menu bar and its menu handlers.
class Application : public QObject
{
    Q_OBJECT
public:
    Application();
    ~Application() override;

    static Application* instance();

    //! Raised once the event loop runs, before the late-start hook.
    virtual void Event_Open() { }

    void _AddMenuHandler(const QString& itemName, const MenuHandler& handler);
    //! Runs the handler bound to itemName: nullopt-like false in `found` when none is.
    bool runMenuHandler(const QString& itemName, bool* found) const;

    //! The application's version, from the build settings.
    int MajorVersion() const;
    int MinorVersion() const;
    int BugVersion() const;
    //! "1.2.0": major, minor and bug version.
    QString ShortVersion() const;
    QString LongVersion() const;

    fw::MenuBar* MenuBar() const { return m_menuBar; }
    //! The bar is not owned: its singleton getter keeps it.
    void setMenuBar(fw::MenuBar* bar) { m_menuBar = bar; }

private:
    QHash<QString, MenuHandler> m_handlers;
    fw::MenuBar* m_menuBar = nullptr;
};

//! Ends the event loop with that exit code.
void Quit(int exitCode = 0);
//! Whether Quit was called, and with which code (for tests, which run no event loop).
bool quitRequested();
int quitExitCode();
void resetQuit();

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace support {

//! The program as a user runs it, on the private desktop of the end-to-end suites:
//! started as its own process with a fresh data folder, driven with xdotool, looked at
//! through screenshots of the whole screen.
class Desktop
{
public:
    Desktop();
    ~Desktop();

    //! Extra environment for the program (e.g. to take away the sound server).
    void setEnv(const QString& name, const QString& value);
    void unsetEnv(const QString& name);
    //! Another build of the program to start (the default is TORVANE_BIN).
    void setProgram(const QString& path) { m_program = path; }
    bool startProgram();
    //! Waits for the program to end; its exit code, or -1 when it did not end in time.
    int waitForExit(int ms = 10000);
    QProcess& process() { return m_process; }
    QString dataPath() const { return m_config.path() + QStringLiteral("/Torvane"); }
    QString configPath() const { return m_config.path(); }
    QByteArray readData(const QString& name) const;
    void writeData(const QString& name, const QByteArray& bytes) const;

    //! The first window whose title matches, 0 when none shows up in time.
    static quint32 findWindow(const QString& title, int ms = 10000);
    //! Whether no window of that title is on screen any more, within the time.
    static bool waitForWindowGone(const QString& title, int ms = 10000);
    //! The windows of the program on screen (menus included).
    int visibleWindowCount() const;
    //! Waits until the program shows more than `count` windows.
    bool waitForMoreWindows(int count, int ms = 10000) const;
    //! A menu of the program open on the screen (an untitled window of a menu's size), 0 when none.
    quint32 visibleMenu() const;
    //! Where a window is on the screen, frame aside.
    static QRect windowGeometry(quint32 window);
    //! Clicks a point given relative to a window's top left.
    static bool click(quint32 window, int x, int y);
    //! Asks the window to close, as a window manager's close button does.
    static bool requestClose(quint32 window);
    //! Whether the heart shows in the tray, at the top right of the screen.
    static bool heartInTheTray();
    //! Whether a compositing manager owns its selection on the display.
    static bool compositorRunning();
    //! Paints the root window in one colour (the private desktop's is black, like a window
    //! that shows translucency without a compositor).
    static bool setRootColour(QRgb colour);
    static QString activeWindowName();
    static bool xdotool(const QStringList& args, QString* output = nullptr);
    //! Clicks a point given in the coordinates of a window's content area of that height,
    //! below whatever menu bar the window shows.
    static void clickContent(quint32 window, int contentHeight, int x, int y);
    //! Polls pred every 50 ms until it holds or ms have passed; its last answer.
    static bool waitFor(const std::function<bool()>& pred, int ms = 10000);
    static QImage screenshot();
    //! Saves a screenshot for people to look at, under the build's test output folder.
    static QString saveScreenshot(const QString& name);
    //! Where screenshots go: $TORVANE_SCREENSHOTS (scripts/desktop-session.sh gives each
    //! run a folder of its own), else a folder of this process's own; made when missing.
    static QString screenshotFolder();

private:
    QTemporaryDir m_config;
    QProcess m_process;
    QProcessEnvironment m_env;
    QString m_program;
};

} // namespace support

// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Application.h"

#include "framework/BuildSettings.h"

#include <QCoreApplication>

namespace fw {

namespace {
// Holds the current application object, its menu handlers by lower-cased name, and the record of a
// quit request. The object registers itself on construction, while the quit record lives outside
// it and lasts until resetQuit.
Application* g_app = nullptr;
bool g_quit = false;
int g_quitCode = 0;
} // namespace

Application::Application()
{
    g_app = this;
}

Application::~Application()
{
    // A newer object may have taken the place, and must not be unregistered by an older one.
    if (g_app == this)
        g_app = nullptr;
}

Application* Application::instance()
{
    return g_app;
}

void Application::_AddMenuHandler(const QString& itemName, const MenuHandler& handler)
{
    // Binding the same name again, in whatever case, replaces the earlier handler.
    m_handlers.insert(itemName.toLower(), handler);
}

bool Application::runMenuHandler(const QString& itemName, bool* found) const
{
    auto it = m_handlers.constFind(itemName.toLower());
    *found = it != m_handlers.constEnd();
    // The handler runs only if found; false alone may also be the handler's own answer.
    return *found && (*it)();
}

int Application::MajorVersion() const
{
    return TORVANE_VERSION_MAJOR;
}

int Application::MinorVersion() const
{
    return TORVANE_VERSION_MINOR;
}

int Application::BugVersion() const
{
    return TORVANE_VERSION_PATCH;
}

QString Application::ShortVersion() const
{
    return QStringLiteral("%1.%2.%3").arg(MajorVersion()).arg(MinorVersion()).arg(BugVersion());
}

// The labels that show it are narrow (55 pixels in the About box): no more than the numbers.
QString Application::LongVersion() const
{
    return ShortVersion();
}

void Quit(int exitCode)
{
    // Recorded first, since exit has no effect without a running event loop.
    g_quit = true;
    g_quitCode = exitCode;
    QCoreApplication::exit(exitCode);
}

bool quitRequested()
{
    return g_quit;
}

int quitExitCode()
{
    return g_quitCode;
}

void resetQuit()
{
    g_quit = false;
    g_quitCode = 0;
}

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Application.h"

#include <QCoreApplication>

namespace fw {

namespace {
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
    if (g_app == this)
        g_app = nullptr;
}

Application* Application::instance()
{
    return g_app;
}

void Application::_AddMenuHandler(const QString& itemName, MenuHandler handler)
{
    m_handlers.insert(itemName.toLower(), std::move(handler));
}

bool Application::runMenuHandler(const QString& itemName, bool* found) const
{
    auto it = m_handlers.constFind(itemName.toLower());
    *found = it != m_handlers.constEnd();
    return *found && (*it)();
}

void Quit(int exitCode)
{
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

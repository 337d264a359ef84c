// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/Harness.h"

#include "core/Startup.h"
#include "framework/Application.h"
#include "framework/Keyboard.h"
#include "framework/Runtime.h"
#include "framework/Sound.h"
#include "framework/Window.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

namespace support {

// Starts and stops the program in-process. The constructors only put the replacement members in
// place; start() then runs the start-up steps in order and stop() takes them down again. The
// destructor calls stop() while the members still exist, so the shutdown code runs against the
// same replacements.
Harness::Harness()
    : Harness(Options())
{
}

Harness::Harness(Options options)
    : speech(std::make_unique<RecordingSpeech>(options.speechAvailable, options.hasVoice))
{
    // The members are all built by now, so this takes back the output that sound installed for
    // itself.
    if (options.realAudio) {
        speech.reset();
        fw::setSoundOutput(nullptr);
    }
}

Harness::~Harness()
{
    stop();
}

void Harness::start()
{
    m_started = true;
    fw::Keyboard::clear();
    _InitialiseSharedState();
    _EarlyStartup();
    fw::RunFrameworkInitialization(&_LateStartup);
    fw::runStartupEvents();
}

void Harness::stop()
{
    if (!m_started)
        return;
    // Cleared first, so a second stop(), such as the destructor's, does nothing.
    m_started = false;
    fw::destroyAllWindows();
    _Finalise();
    fw::resetQuit();
    fw::Keyboard::clear();
    QCoreApplication::processEvents();
}

bool Harness::chooseMenuItem(fw::Window* window, const QString& itemName)
{
    QAction* action = window && window->widget() ? window->widget()->findChild<QAction*>(itemName) : nullptr;
    if (!action)
        return false;
    action->trigger();
    return true;
}

} // namespace support

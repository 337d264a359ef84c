// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/ManualClock.h"
#include "tests/support/RecordingSpeech.h"
#include "tests/support/RecordingUrls.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempConfig.h"

#include <QString>
#include <memory>

namespace fw {
class Window;
}

namespace support {

//! The program started in-process on a fresh data folder, with every seam replaced:
//! dialogs answered, clock advanced by hand, speech, sound and opened addresses recorded.
class Harness
{
public:
    struct Options
    {
        bool speechAvailable = true;
        bool hasVoice = true;
        //! The real speech engine and sound output instead of the recording ones.
        bool realAudio = false;
    };
    Harness();
    explicit Harness(Options options);
    ~Harness();

    //! Runs start-up up to the event loop: the Open event, then the late-start hook.
    void start();
    //! Releases everything start-up made, as at exit.
    void stop();

    //! Chooses the item of that name in the window's menu bar, as a click on it does;
    //! false when the window shows no such item.
    static bool chooseMenuItem(fw::Window* window, const QString& itemName);

    TempConfig config;
    ScriptedDialogs dialogs;
    ManualClock clock;
    //! Null with realAudio.
    std::unique_ptr<RecordingSpeech> speech;
    RecordingSound sound;
    RecordingUrls urls;

private:
    bool m_started = false;
};

} // namespace support

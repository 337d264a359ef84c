// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// QTEST_MAIN and QTEST_GUILESS_MAIN for suites that play through the sound server: the
// suite's process ends as the program's does (fw::EndProcess), once its application object
// is gone, because Qt 6.4's PulseAudio engine can abort when it is torn down as a global.

#include "framework/Runtime.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#define TORVANE_SOUND_SUITE_MAIN_WITH(AppClass, TestObject, ...)                                                       \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        int result = 0;                                                                                                \
        {                                                                                                              \
            AppClass app(argc, argv);                                                                                  \
            __VA_ARGS__                                                                                                \
            TestObject suite;                                                                                          \
            QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
            result = QTest::qExec(&suite, argc, argv);                                                                 \
        }                                                                                                              \
        fw::EndProcess(result);                                                                                        \
    }

#define TORVANE_SOUND_SUITE_MAIN(TestObject)                                                                           \
    TORVANE_SOUND_SUITE_MAIN_WITH(QApplication, TestObject, app.setAttribute(Qt::AA_Use96Dpi, true);)
#define TORVANE_SOUND_SUITE_GUILESS_MAIN(TestObject) TORVANE_SOUND_SUITE_MAIN_WITH(QCoreApplication, TestObject)

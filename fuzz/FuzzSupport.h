// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every harness needs: the program's files in a private data folder, Qt started
// offscreen once, and a mismatch that stops the run with its input kept.
namespace fuzz {

//! Points the Preferences folder at a fresh temporary folder with an empty data folder
//! and starts Qt offscreen; call once, from LLVMFuzzerInitialize.
void start(int* argc, char*** argv);
//! The data folder's path.
QString dataPath();
//! Replaces the file name in the data folder with bytes.
void writeData(const QString& name, const QByteArray& bytes);
QByteArray readData(const QString& name);
//! Reports what differs and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void mismatch(const char* what, const QString& first, const QString& second);

} // namespace fuzz

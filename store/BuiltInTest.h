// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace BuiltInTest {

//! The 50 cards of "Bridge Bids": rows separated by CR, question and answer by TAB.
const QString& text();

} // namespace BuiltInTest

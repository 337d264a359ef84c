// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace fw {

//! The one conversion of a floating-point value to Int32: truncates toward zero, saturates.
int32_t whole(double value);

//! The number at the start of a text (leading white space, line breaks included, skipped),
//! 0 when there is none.
double Val(const QString& text);

//! Shortest text that reads back the same, without a trailing ".0".
QString Str(double value);
QString Str(int32_t value);

//! Field n (from 1) of text split at separator; empty when there are fewer fields.
QString NthField(const QString& text, const QString& separator, int n);

//! The framework's text equality: letter case is ignored.
bool TextEquals(const QString& a, const QString& b);

} // namespace fw

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

//! The update document read as plain text, and its version set against the running one:
//! apart from the socket and the window, so that it can be tried on any text.
namespace UpdateDocument {

//! "<" name ">" and "</" name ">".
QString startTag(const QString& name);
QString endTag(const QString& name);

//! The text between the first start tag of the element and the first end tag after it,
//! letter case aside; empty when either is missing. Not trimmed; no entity is decoded.
QString returnValue(const QString& content, const QString& name);

//! Whether a version text names the running version: its first three fields, separated
//! by ".", read as numbers (the number at the start of each, 0 for none), equal major,
//! minor and bug in turn. Fields after the third do not count.
bool isCurrent(const QString& version, int major, int minor, int bug);

//! The document's Download element when it holds an http or https address (blanks and
//! line breaks around it aside), else the web site.
QString downloadAddress(const QString& content, const QString& webSite);

} // namespace UpdateDocument

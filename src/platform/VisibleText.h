// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A text that holds names as a person is shown it. A name may carry characters that change
// how the text around them is laid out without being seen: the bidirectional controls
// (U+061C, U+200E, U+200F, U+202A-U+202E, U+2066-U+2069), which can make "photo" U+202E
// "gpj.exe" read as a picture, and the line breaks a name may hold (U+0085, U+2028, U+2029),
// which can make a question read like two. Each is shown as a visible mark, "<U+202E>", and
// never obeyed. No device name holds "<", so no name can pass for a mark. Only what is shown
// changes: the name itself, and every command on it, stay as they are.
QString VisibleText(const QString& text);

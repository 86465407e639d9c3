// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class IFileSystem;

// Tests that decide how a file is shown; a file is opened anew and closed again.

// True when the file's first two bytes are FF FE; false for a shorter file or one that
// cannot be opened.
bool HasUtf16Bom(IFileSystem& fs, const QString& path);

// Volume files are never shown: true when ".vol", in any letter case, occurs anywhere in the
// path after its first character, folder names included.
bool IsVolumePath(const QString& path);

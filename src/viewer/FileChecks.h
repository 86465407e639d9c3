#pragma once

#include <QString>

class IFileSystem;

// The tests that decide how a file is shown. Each opens the file anew and closes it again.

// True when the file's first two bytes are FF FE; false for a shorter file or one that
// cannot be opened.
bool HasUtf16Bom(IFileSystem& fs, const QString& path);

// True when a zero byte occurs in the file; false when it cannot be opened.
bool ContainsZeroByte(IFileSystem& fs, const QString& path);

// Volume files are never shown: true when ".vol", in any letter case, occurs anywhere in the
// path after its first character, folder names included.
bool IsVolumePath(const QString& path);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class IFileSystem;

// True when the directory search finds at least one entry, file or folder, matching the path
// or name pattern; the search is closed again at once.
bool FileExists(IFileSystem& fileSystem, const QString& pathOrPattern);

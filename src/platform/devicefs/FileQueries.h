#pragma once

#include "platform/IFileSystem.h"

#include <QString>

// True when a search for pattern finds at least one entry; the search is closed at once.
bool FileExists(IFileSystem& fs, const QString& pattern);

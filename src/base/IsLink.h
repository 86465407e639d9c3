// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class IFileSystem;

// True when the entry at path is itself a link; false when it is not or cannot be read.
bool IsLink(IFileSystem& fileSystem, const QString& path);

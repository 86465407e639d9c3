// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class IFileSystem;
class ISpecialFolders;

// The special folder's device path with a trailing backslash; empty when the device has no
// such folder or its path does not fit the lookup's 260 characters.
QString GetSpecialFolder(const ISpecialFolders& specialFolders, int folderId);

// True for an existing file or folder; a trailing backslash is allowed, the empty path never
// exists.
bool PathExists(IFileSystem& fileSystem, const QString& path);

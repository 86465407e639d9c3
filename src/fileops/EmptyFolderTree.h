// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class IFileSystem;

// Deletes everything inside folderPath (a full path ending with a backslash), depth first:
// each subfolder is emptied and removed before its parent's next entry. Read-only files and
// whatever cannot be deleted stay; failures are ignored. A link is removed itself and never
// entered, and no link on the way is followed, so the walk never leaves the folder; a folder
// that another program moves into the place of one being walked is left alone too. The root
// folder and the Windows folder, in any letter case, are left alone.
void EmptyFolderTree(IFileSystem& fileSystem, const QString& folderPath);

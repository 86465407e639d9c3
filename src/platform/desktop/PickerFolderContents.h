// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class IFileSystem;

// What the picker shows of a folder, each list in the device's name order (letter case
// ignored).
struct PickerFolderContents {
    QStringList folders;
    // Only files the pattern matches; a folder whose name matches stays among the folders.
    QStringList files;
};

// Reads folder (a device path ending with a backslash). A folder that cannot be read shows
// as empty.
PickerFolderContents ReadPickerFolder(IFileSystem& fileSystem, const QString& folder, const QString& pattern);

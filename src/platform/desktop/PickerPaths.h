// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IFilePicker.h"

#include <QString>

class IFileSystem;

// Device-path rules of the picker. Folder paths end with a backslash; the root is "\".
namespace PickerPaths {

// "\a\b\" -> "\a\"; the root is its own parent.
QString ParentFolder(const QString& folder);
// The name of the folder's last step ("\a\b\" -> "b"); empty for the root.
QString LastName(const QString& folder);
// Where a picker asked to start in `folder` opens: that folder in the device's own spelling,
// else its nearest existing parent, else the root.
QString StartFolder(IFileSystem& fileSystem, const QString& folder);

// What the text of the name box asks for, read against the shown folder.
struct TypedTarget {
    enum class Kind { EnterFolder, PickFile, Refuse };
    Kind kind = Kind::Refuse;
    // EnterFolder: the folder; PickFile: the full path of the file.
    QString path;
    // PickFile: the file is already there.
    bool exists = false;
    // Refuse: what the person is told.
    QString message;
};

// `typed` is a device path, absolute ("\My Documents\a.txt") or relative to shownFolder
// ("sub\a.txt"). An existing folder is entered; a file is picked when it exists, or, in save
// mode, when its folder exists (or need not exist). Anything the device file system refuses
// (".." and "/" among them) is not a valid name.
TypedTarget ResolveTyped(IFileSystem& fileSystem, const QString& shownFolder, const QString& typed, PickMode mode,
                         bool pathMustExist);

}  // namespace PickerPaths

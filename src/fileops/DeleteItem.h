#pragma once

#include <QString>

class IFileSystem;
class IMessageBox;
class IWaitCursor;

enum class ItemDeleted { No, Yes };

// The delete of a file row of the folder: asks, deletes it (with the read-only question) and
// says so when it fails.
ItemDeleted DeleteFileItem(IFileSystem& fileSystem, IMessageBox& messageBox, const QString& folder,
                           const QString& name);

// The delete of a folder row of the folder: asks, removes it when it is empty, else asks
// about its contents and deletes the whole tree. A link listed as a folder goes as a link
// at the first removal; nothing behind it is ever touched.
// The busy cursor shows while a whole tree goes.
ItemDeleted DeleteFolderItem(IFileSystem& fileSystem, IMessageBox& messageBox, IWaitCursor& waitCursor,
                             const QString& folder, const QString& name);

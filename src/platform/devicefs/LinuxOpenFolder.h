// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IFileSystem.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/UniqueFd.h"

#include <QByteArray>

#include <sys/stat.h>

#include <memory>

// A host folder opened without a link on the way; its entries are changed by name relative
// to its descriptor, and no call follows a link.
class LinuxOpenFolder final : public IOpenFolder {
public:
    // folderPath is relative to the root, empty for the root itself.
    LinuxOpenFolder(std::shared_ptr<const DeviceRoot> root, QByteArray folderPath, UniqueFd folder);

    Expected<FolderIdentity> Identity() const override;
    Expected<QList<FindEntry>> ReadEntries() override;
    Expected<std::unique_ptr<IOpenFolder>> OpenSubfolder(const QString& name) override;
    Status DeleteFile(const QString& name) override;
    Status RemoveFolder(const QString& name) override;

private:
    std::shared_ptr<const DeviceRoot> m_root;
    QByteArray m_folderPath;
    UniqueFd m_folder;
};

// The last step of a file delete, on an entry whose own status was read: a folder and a
// read-only file refuse, anything else (a link too) is unlinked itself, while its name still
// names that entry (UnlinkIfStill).
Status UnlinkFileEntry(int folderFd, const QByteArray& name, const struct stat& own);

// The last step of an empty folder's removal.
Status RemoveEmptyFolderEntry(int folderFd, const QByteArray& name);

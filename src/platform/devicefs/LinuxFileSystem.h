// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/devicefs/DeviceRoot.h"
#include "platform/IFileSystem.h"

#include <memory>

// The device's file system kept in a host folder: device paths resolved case-insensitively
// beneath the root, device rules (no-replace renames, read-only bits, atomic overwrites)
// enforced on the host.
class LinuxFileSystem final : public IFileSystem {
public:
    explicit LinuxFileSystem(std::shared_ptr<const DeviceRoot> root);

    using IFileSystem::CopyFile;
    using IFileSystem::RemoveFolder;

    Expected<FileAttributes> GetAttributes(const QString& path) override;
    Expected<std::unique_ptr<IDirectorySearch>> FindFirst(const QString& pattern, SearchHint hint) override;
    Expected<std::unique_ptr<IOpenFolder>> OpenFolder(const QString& folderPath) override;
    Expected<std::unique_ptr<IReadableFile>> OpenForReading(const QString& path) override;
    Expected<FileIdentity> CopyFile(const QString& source, const QString& destination,
                                    const CopyRequest& request) override;
    Status DeleteFile(const QString& path, const std::optional<FileIdentity>& mustStillBe) override;
    Status SetAttributes(const QString& path, AttributeBits bits, const std::optional<FileIdentity>& mustStillBe) override;
    Status RenameFile(const QString& from, const QString& to) override;
    Status MoveFolder(const QString& from, const QString& to) override;
    Status CreateFolder(const QString& path) override;
    Status RemoveFolder(const QString& path, LinksOnPath links) override;
    Status CreateShortcut(const QString& shortcutPath, const QString& target, IfExists ifExists) override;
    Expected<QString> ReadShortcutTarget(const QString& shortcutPath) override;
    bool LookupsAreRoundTrips() const override { return m_lookupsAreRoundTrips; }

private:
    std::shared_ptr<const DeviceRoot> m_root;
    bool m_lookupsAreRoundTrips;
};

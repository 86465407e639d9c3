// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IFileSystem.h"

// Hands every call on to a real file system; a test double overrides the calls it watches
// or disturbs.
class ForwardingFileSystem : public IFileSystem {
public:
    explicit ForwardingFileSystem(IFileSystem& real) : m_real(real) {}

    using IFileSystem::CopyFile;
    using IFileSystem::RemoveFolder;

    Expected<FileAttributes> GetAttributes(const QString& path) override { return m_real.GetAttributes(path); }
    Expected<std::unique_ptr<IDirectorySearch>> FindFirst(const QString& pattern, SearchHint hint) override
    {
        return m_real.FindFirst(pattern, hint);
    }
    Expected<std::unique_ptr<IOpenFolder>> OpenFolder(const QString& folderPath) override
    {
        return m_real.OpenFolder(folderPath);
    }
    Expected<std::unique_ptr<IReadableFile>> OpenForReading(const QString& path) override
    {
        return m_real.OpenForReading(path);
    }
    Expected<FileIdentity> CopyFile(const QString& source, const QString& destination,
                                    const CopyRequest& request) override
    {
        return m_real.CopyFile(source, destination, request);
    }
    Status DeleteFile(const QString& path, const std::optional<FileIdentity>& mustStillBe) override
    {
        return m_real.DeleteFile(path, mustStillBe);
    }
    Status SetAttributes(const QString& path, AttributeBits bits, const std::optional<FileIdentity>& mustStillBe) override
    {
        return m_real.SetAttributes(path, bits, mustStillBe);
    }
    Status RenameFile(const QString& from, const QString& to) override { return m_real.RenameFile(from, to); }
    Status MoveFolder(const QString& from, const QString& to) override { return m_real.MoveFolder(from, to); }
    Status CreateFolder(const QString& path) override { return m_real.CreateFolder(path); }
    Status RemoveFolder(const QString& path, LinksOnPath links) override { return m_real.RemoveFolder(path, links); }
    Status CreateShortcut(const QString& shortcutPath, const QString& target, IfExists ifExists) override
    {
        return m_real.CreateShortcut(shortcutPath, target, ifExists);
    }
    Expected<QString> ReadShortcutTarget(const QString& shortcutPath) override
    {
        return m_real.ReadShortcutTarget(shortcutPath);
    }
    bool LookupsAreRoundTrips() const override { return m_real.LookupsAreRoundTrips(); }

private:
    IFileSystem& m_real;
};

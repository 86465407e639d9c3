#pragma once

#include "platform/IFileSystem.h"

#include <atomic>
#include <chrono>
#include <stop_token>

// A slow medium over another file system: every directory entry a search reads takes the
// time set (none at first). Counts the entries read, and those whose read began after stop
// was asked, which must stay none.
class SlowFileSystem final : public IFileSystem {
public:
    explicit SlowFileSystem(IFileSystem& inner) : m_inner(inner) {}

    void SetDelay(std::chrono::microseconds perEntry) { m_perEntryUs = perEntry.count(); }

    // The token the work is stopped by (the threads' own, once they exist).
    void Watch(std::stop_token stop) { m_stop = std::move(stop); }
    int EntriesRead() const { return m_read.load(); }
    int EntriesReadAfterStop() const { return m_readAfterStop.load(); }

    Expected<FileAttributes> GetAttributes(const QString& path) override { return m_inner.GetAttributes(path); }
    Expected<std::unique_ptr<IDirectorySearch>> FindFirst(const QString& pattern, SearchHint hint) override;
    Expected<std::unique_ptr<IReadableFile>> OpenForReading(const QString& path) override
    {
        return m_inner.OpenForReading(path);
    }
    Status CopyFile(const QString& source, const QString& destination, IfExists ifExists) override
    {
        return m_inner.CopyFile(source, destination, ifExists);
    }
    Status DeleteFile(const QString& path) override { return m_inner.DeleteFile(path); }
    Status SetAttributes(const QString& path, AttributeBits bits) override { return m_inner.SetAttributes(path, bits); }
    Status RenameFile(const QString& from, const QString& to) override { return m_inner.RenameFile(from, to); }
    Status MoveFolder(const QString& from, const QString& to) override { return m_inner.MoveFolder(from, to); }
    Status CreateFolder(const QString& path) override { return m_inner.CreateFolder(path); }
    Status RemoveFolder(const QString& path) override { return m_inner.RemoveFolder(path); }
    Status CreateShortcut(const QString& shortcutPath, const QString& target) override
    {
        return m_inner.CreateShortcut(shortcutPath, target);
    }
    Expected<QString> ReadShortcutTarget(const QString& shortcutPath) override
    {
        return m_inner.ReadShortcutTarget(shortcutPath);
    }

    // One entry read: counted, then the medium's delay.
    void ReadEntry();

private:
    IFileSystem& m_inner;
    std::atomic<long long> m_perEntryUs{0};
    std::stop_token m_stop;
    std::atomic<int> m_read{0};
    std::atomic<int> m_readAfterStop{0};
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ForwardingFileSystem.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <stop_token>
#include <utility>

// A slow medium over another file system: every directory entry a search reads takes the
// time set (none at first). Counts the entries read, and those whose read began after stop
// was asked, which must stay none.
class SlowFileSystem final : public ForwardingFileSystem {
public:
    explicit SlowFileSystem(IFileSystem& inner) : ForwardingFileSystem(inner), m_inner(inner) {}

    void SetDelay(std::chrono::microseconds perEntry) { m_perEntryUs = perEntry.count(); }

    // The token the work is stopped by (the threads' own, once they exist).
    void Watch(std::stop_token stop) { m_stop = std::move(stop); }
    int EntriesRead() const { return m_read.load(); }
    int EntriesReadAfterStop() const { return m_readAfterStop.load(); }

    Expected<std::unique_ptr<IDirectorySearch>> FindFirst(const QString& pattern, SearchHint hint) override;

    // One entry read: counted, then the medium's delay.
    void ReadEntry();

private:
    IFileSystem& m_inner;
    std::atomic<long long> m_perEntryUs{0};
    std::stop_token m_stop;
    std::atomic<int> m_read{0};
    std::atomic<int> m_readAfterStop{0};
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SlowFileSystem.h"

#include <thread>

namespace {

class SlowSearch final : public IDirectorySearch {
public:
    SlowSearch(SlowFileSystem& medium, std::unique_ptr<IDirectorySearch> inner)
        : m_medium(medium), m_inner(std::move(inner))
    {
    }
    const FindEntry& Current() const override { return m_inner->Current(); }
    qint64 CurrentFileLength() const override { return m_inner->CurrentFileLength(); }
    Expected<FileAttributes> CurrentAttributes() const override { return m_inner->CurrentAttributes(); }
    // A search inside reads from the same slow medium.
    Expected<std::unique_ptr<IDirectorySearch>> SearchCurrentFolder(const QString& pattern,
                                                                    SearchHint hint) const override
    {
        m_medium.ReadEntry();
        auto search = m_inner->SearchCurrentFolder(pattern, hint);
        if (!search)
            return search.error();
        return std::unique_ptr<IDirectorySearch>(new SlowSearch(m_medium, std::move(search.value())));
    }
    bool Next() override
    {
        m_medium.ReadEntry();
        return m_inner->Next();
    }

private:
    SlowFileSystem& m_medium;
    std::unique_ptr<IDirectorySearch> m_inner;
};

}  // namespace

void SlowFileSystem::ReadEntry()
{
    ++m_read;
    if (m_stop.stop_requested())
        ++m_readAfterStop;
    std::this_thread::sleep_for(std::chrono::microseconds(m_perEntryUs.load()));
}

Expected<std::unique_ptr<IDirectorySearch>> SlowFileSystem::FindFirst(const QString& pattern, SearchHint hint)
{
    ReadEntry();
    auto search = m_inner.FindFirst(pattern, hint);
    if (!search)
        return search.error();
    return std::unique_ptr<IDirectorySearch>(new SlowSearch(*this, std::move(search.value())));
}

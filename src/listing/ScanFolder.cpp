// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/ScanFolder.h"

#include "listing/Categories.h"
#include "listing/SizeText.h"
#include "platform/IFileSystem.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <system_error>
#include <vector>

namespace {

// Where each look-up is a round trip (a share), the files' lengths are asked in batches, many
// at once: one after another, a listing of a share waits on every file in turn.
constexpr qsizetype kBatchFiles = 4096;
constexpr int kLengthsAtOnce = 16;

class LengthsAskedAtOnce {
public:
    LengthsAskedAtOnce(RowBuffers& rows, SizeTextCache& sizeTexts) : m_rows(rows), m_sizeTexts(sizeTexts) {}

    // The current entry's row, its size text to come.
    void Add(const IDirectorySearch& entries, const std::stop_token& stop)
    {
        m_rowsAsked.push_back(m_rows.sizes.size());
        m_rows.names.append(entries.Current().name);
        m_rows.sizes.append(QString());
        m_asks.push_back(entries.CurrentFileLengthLater());
        if (qsizetype(m_asks.size()) == kBatchFiles)
            Answer(stop);
    }

    // Fills in the size texts of the rows added since the last time. Where stopped, the rows
    // from the first of them on go again, as a stopped listing keeps no row unfinished.
    void Answer(const std::stop_token& stop)
    {
        if (m_asks.empty())
            return;
        std::vector<qint64> lengths(m_asks.size(), -1);
        std::atomic<size_t> next{0};
        const auto work = [&] {
            for (size_t i = next++; i < m_asks.size() && !stop.stop_requested(); i = next++)
                lengths[i] = m_asks[i]();
        };
        {
            // Where no thread can be had, a worker's share is done when it is waited for.
            std::vector<std::future<void>> workers;
            for (size_t w = 1; w < size_t(kLengthsAtOnce) && w < m_asks.size(); ++w)
                workers.push_back(std::async(std::launch::async | std::launch::deferred, work));
            work();
        }
        if (stop.stop_requested()) {
            m_rows.names.resize(m_rowsAsked.front());
            m_rows.sizes.resize(m_rowsAsked.front());
        } else {
            for (size_t i = 0; i < lengths.size(); ++i)
                m_rows.sizes[m_rowsAsked[i]] = m_sizeTexts.Text(lengths[i]);
        }
        m_asks.clear();
        m_rowsAsked.clear();
    }

private:
    RowBuffers& m_rows;
    SizeTextCache& m_sizeTexts;
    std::vector<std::function<qint64()>> m_asks;
    std::vector<qsizetype> m_rowsAsked;
};

}  // namespace

bool ScanFolder(IFileSystem& fileSystem, const QString& folder, const QString& pattern,
                FolderRows folderRows, RowBuffers& rows, const std::stop_token& stop)
{
    if (stop.stop_requested())
        return false;
    auto search = fileSystem.FindFirst(folder + pattern, SearchHint::Any);
    if (!search.ok())
        return false;
    const bool listFolders = folderRows == FolderRows::Show && pattern == kWholeFolderPattern;
    IDirectorySearch& entries = *search.value();
    SizeTextCache sizeTexts;
    const bool askAtOnce = fileSystem.LookupsAreRoundTrips();
    LengthsAskedAtOnce lengths(rows, sizeTexts);
    do {
        const FindEntry& entry = entries.Current();
        if (entry.isFolder) {
            if (!listFolders)
                continue;
            rows.names.append(entry.name);
            rows.sizes.append(kFolderMarker);
        } else if (askAtOnce) {
            lengths.Add(entries, stop);
        } else {
            rows.names.append(entry.name);
            // What GetFileLength would find, from the search's own folder: no path resolved
            // again from the root, nothing opened.
            rows.sizes.append(sizeTexts.Text(entries.CurrentFileLength()));
        }
    } while (!stop.stop_requested() && entries.Next());
    lengths.Answer(stop);
    return true;
}

void CollectEntryRows(IFileSystem& fileSystem, const QString& path, const QString& displayName,
                      FolderRows folderRows, RowBuffers& rows, const std::stop_token& stop)
{
    for (const QString& pattern : CategoryPatterns(displayName))
        ScanFolder(fileSystem, path, pattern, folderRows, rows, stop);
}

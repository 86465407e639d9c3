// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/ScanFolder.h"

#include "listing/Categories.h"
#include "listing/PendingLengths.h"
#include "platform/IFileSystem.h"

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
    // What GetFileLength would find, from the search's own folder: no path resolved again
    // from the root, nothing opened.
    const auto lookUps = fileSystem.LookupsAreRoundTrips() ? PendingLengths::LookUps::RoundTrips
                                                           : PendingLengths::LookUps::Local;
    PendingLengths lengths(entries, rows, lookUps, stop);
    do {
        const FindEntry& entry = entries.Current();
        if (!entry.isFolder) {
            lengths.Add();
        } else if (listFolders) {
            rows.names.append(entry.name);
            rows.sizes.append(kFolderMarker);
        }
    } while (!stop.stop_requested() && entries.Next());
    lengths.Finish();
    return true;
}

void CollectEntryRows(IFileSystem& fileSystem, const QString& path, const QString& displayName,
                      FolderRows folderRows, RowBuffers& rows, const std::stop_token& stop)
{
    for (const QString& pattern : CategoryPatterns(displayName))
        ScanFolder(fileSystem, path, pattern, folderRows, rows, stop);
}

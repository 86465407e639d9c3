// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/ScanFolder.h"

#include "listing/Categories.h"
#include "listing/SizeText.h"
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
    SizeTextCache sizeTexts;
    do {
        const FindEntry& entry = entries.Current();
        if (entry.isFolder) {
            if (!listFolders)
                continue;
            rows.names.append(entry.name);
            rows.sizes.append(kFolderMarker);
        } else {
            rows.names.append(entry.name);
            // What GetFileLength would find, from the search's own folder: no path resolved
            // again from the root, nothing opened.
            rows.sizes.append(sizeTexts.Text(entries.CurrentFileLength()));
        }
    } while (!stop.stop_requested() && entries.Next());
    return true;
}

void CollectEntryRows(IFileSystem& fileSystem, const QString& path, const QString& displayName,
                      FolderRows folderRows, RowBuffers& rows, const std::stop_token& stop)
{
    for (const QString& pattern : CategoryPatterns(displayName))
        ScanFolder(fileSystem, path, pattern, folderRows, rows, stop);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "listing/RowBuffers.h"

#include <QString>

#include <stop_token>

class IFileSystem;

// Appends a row for every entry of folder (ending with a backslash) matching pattern: files
// with their size text, folders with the folder marker only for the whole-folder pattern and
// FolderRows::Show. False when the search could not start (no match, or an unreadable folder).
// Once stop is requested no further entry is read.
bool ScanFolder(IFileSystem& fileSystem, const QString& folder, const QString& pattern,
                FolderRows folderRows, RowBuffers& rows, const std::stop_token& stop = {});

// Appends the rows of a catalogue entry: the scans of its view's patterns in order, or the
// whole folder. The path must not be empty (a separator lists nothing).
void CollectEntryRows(IFileSystem& fileSystem, const QString& path, const QString& displayName,
                      FolderRows folderRows, RowBuffers& rows, const std::stop_token& stop = {});

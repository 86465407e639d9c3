// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <stop_token>

class IFileSystem;
struct CatalogLists;

// Appends every subfolder of folder (which ends with a backslash), at any depth, each before
// its own subfolders, to subfolderPaths. False when the folder's search could not start.
// Once stop is requested the walk reads no further entry and enters no further folder.
bool CollectSubfolders(IFileSystem& fileSystem, const QString& folder, QStringList& subfolderPaths,
                       const std::stop_token& stop = {});

// "<" + the path relative to base, without its trailing backslash, + ">".
QString SubfolderDisplayName(const QString& base, const QString& subfolderPath);

// Appends one entry per existing subfolder of base, at any depth, sorted by display name
// (unsigned code units, no case folding).
void AddSubfolderEntries(IFileSystem& fileSystem, const QString& base, CatalogLists& catalog,
                         const std::stop_token& stop = {});

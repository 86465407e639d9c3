#pragma once

#include <QString>
#include <QStringList>

class IFileSystem;
struct CatalogLists;

// Appends every subfolder of folder (which ends with a backslash), at any depth, each before
// its own subfolders, to subfolderPaths. False when the folder's search could not start.
bool CollectSubfolders(IFileSystem& fileSystem, const QString& folder, QStringList& subfolderPaths);

// "<" + the path relative to base, without its trailing backslash, + ">".
QString SubfolderDisplayName(const QString& base, const QString& subfolderPath);

// Appends one entry per existing subfolder of base, at any depth, sorted by display name
// (unsigned code units, no case folding).
void AddSubfolderEntries(IFileSystem& fileSystem, const QString& base, CatalogLists& catalog);

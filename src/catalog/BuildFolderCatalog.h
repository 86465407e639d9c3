#pragma once

class IFileSystem;
class ISpecialFolders;
class IWaitCursor;
struct CatalogLists;

// Empties the catalogue and builds it again from the device's special folders, the Windows
// folder's views and the subfolder trees of Favorites and Programs, under the wait cursor.
void BuildFolderCatalog(IFileSystem& fileSystem, const ISpecialFolders& specialFolders,
                        IWaitCursor& waitCursor, CatalogLists& catalog);

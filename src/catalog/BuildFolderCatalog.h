// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stop_token>

class IFileSystem;
class ISpecialFolders;
class IWaitCursor;
struct CatalogLists;

// Empties the catalogue and builds it again from the device's special folders, the Windows
// folder's views and the subfolder trees of Favorites and Programs, under the wait cursor.
// Once stop is requested the subfolder walks end early and the catalogue is left incomplete.
void BuildFolderCatalog(IFileSystem& fileSystem, const ISpecialFolders& specialFolders,
                        IWaitCursor& waitCursor, CatalogLists& catalog, const std::stop_token& stop = {});

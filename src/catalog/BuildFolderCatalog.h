// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stop_token>

struct CatalogLists;
struct OperationContext;

// Empties the catalogue and builds it again from the device's special folders, the Windows
// folder's views and the subfolder trees of Favorites and Programs, under the wait cursor.
// Once stop is requested the subfolder walks end early and the catalogue is left incomplete.
void BuildFolderCatalog(const OperationContext& context, CatalogLists& catalog, const std::stop_token& stop = {});

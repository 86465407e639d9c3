// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/StockSpecialFolders.h"

#include "platform/devicefs/StockLayout.h"

#include <span>

QString StockSpecialFolders::Lookup(int id) const
{
    for (const StockFolder& folder : StockLayout())
        if (folder.specialFolderId != 0 && folder.specialFolderId == id)
            return folder.devicePath;
    return {};
}

#include "platform/StockSpecialFolders.h"

#include "platform/StockLayout.h"

QString StockSpecialFolders::Lookup(int id) const
{
    for (const StockFolder& folder : StockLayout())
        if (folder.specialFolderId != 0 && folder.specialFolderId == id)
            return folder.devicePath;
    return {};
}

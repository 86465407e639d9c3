// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/StockLayout.h"

#include "platform/ISpecialFolders.h"

std::span<const StockFolder> StockLayout()
{
    using namespace SpecialFolderId;
    static const StockFolder folders[] = {
        {QStringLiteral("\\Windows"), Windows},
        {QStringLiteral("\\Windows\\StartUp"), Startup},
        {QStringLiteral("\\Windows\\Fonts"), Fonts},
        {QStringLiteral("\\Windows\\Favorites"), Favorites},
        {QStringLiteral("\\Windows\\Start Menu"), StartMenu},
        {QStringLiteral("\\Windows\\Start Menu\\Programs"), Programs},
        {QStringLiteral("\\Windows\\Rings"), 0},
        {QStringLiteral("\\Windows\\AppMgr"), 0},
        {QStringLiteral("\\My Documents"), 0},
        {QStringLiteral("\\My Documents\\My Pictures"), MyPictures},
        {QStringLiteral("\\My Documents\\My Music"), MyMusic},
        {QStringLiteral("\\Application Data"), ApplicationData},
    };
    return folders;
}

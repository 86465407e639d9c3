// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/PathQueries.h"

#include "platform/IFileSystem.h"
#include "platform/ISpecialFolders.h"

namespace {
// The lookup's buffer holds 260 characters with the terminator.
constexpr qsizetype kLookupCapacity = 260;
}  // namespace

QString GetSpecialFolder(const ISpecialFolders& specialFolders, int folderId)
{
    const QString folder = specialFolders.Lookup(folderId);
    if (folder.isEmpty() || folder.size() >= kLookupCapacity)
        return QString();
    return folder + QLatin1Char('\\');
}

bool PathExists(IFileSystem& fileSystem, const QString& path)
{
    return !path.isEmpty() && fileSystem.GetAttributes(path).ok();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FileExists.h"

#include "platform/IFileSystem.h"

bool FileExists(IFileSystem& fileSystem, const QString& pathOrPattern)
{
    return fileSystem.FindFirst(pathOrPattern, SearchHint::Any).ok();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/IsLink.h"

#include "platform/IFileSystem.h"

bool IsLink(IFileSystem& fileSystem, const QString& path)
{
    const Expected<FileAttributes> attributes = fileSystem.GetAttributes(path);
    return attributes && attributes.value().isLink;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SizeByOpening.h"

#include "listing/SizeText.h"
#include "platform/IFileSystem.h"

#include <memory>

qint64 GetFileLength(IFileSystem& fileSystem, const QString& path)
{
    auto file = fileSystem.OpenForReading(path);
    if (!file.ok())
        return -1;
    const auto status = file.value()->Status();
    return status.ok() ? status.value().length : -1;
}

QString FormatSizeText(IFileSystem& fileSystem, const QString& path)
{
    return SizeTextCache().Text(GetFileLength(fileSystem, path));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/FileChecks.h"

#include "platform/IFileSystem.h"
#include "platform/NoCase.h"

#include <memory>

bool HasUtf16Bom(IFileSystem& fs, const QString& path)
{
    auto file = fs.OpenForReading(path);
    if (!file)
        return false;
    const Expected<QByteArray> start = file.value()->Read(2);
    return start && start.value() == QByteArrayLiteral("\xFF\xFE");
}

bool IsVolumePath(const QString& path)
{
    return NoCase::Fold(path).indexOf(QLatin1String(".vol"), 1) > 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

class IFileSystem;

// The file's length in bytes from opening it; -1 when it cannot be opened for reading.
qint64 GetFileLength(IFileSystem& fileSystem, const QString& path);

// The size column's text of that length.
QString FormatSizeText(IFileSystem& fileSystem, const QString& path);

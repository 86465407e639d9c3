// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "viewer/ViewerText.h"

#include <QString>

class IFileSystem;

// The viewer's text built the plain way, as one string from the whole file: the reference a
// view over the file must match. Empty when the file cannot be read.
QString PlainViewerText(IFileSystem& fs, const QString& path);

// The plain texts of the three ways to show a file, from its bytes.
QString PlainUtf16Text(const QByteArray& bytes);
QString PlainUtf8Text(const QByteArray& bytes);
QString PlainHexDump(const QByteArray& bytes);

// Every line of a view followed by its line end: the whole text the view stands for.
QString JoinedText(const ViewerText& text);

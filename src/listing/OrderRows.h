// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "listing/RowBuffers.h"

#include <QStringList>

#include <vector>

// The rows in the order a listing shows them: element r is the buffer row listed as row r.
using RowOrder = std::vector<quint32>;

// Folder rows first (left out with FolderRows::Hide), then file rows, each ascending by name
// without regard to case; among equal names the row found later stands first. Buffers of
// unequal length give no rows.
RowOrder OrderOfRows(const QStringList& names, const QStringList& sizes, FolderRows folderRows);

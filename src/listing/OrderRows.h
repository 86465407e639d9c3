#pragma once

#include "listing/RowBuffers.h"

#include <QStringList>

struct OrderedRows {
    QStringList names;
    QStringList sizes;
};

// Folder rows first (left out with FolderRows::Hide), then file rows, each ascending by name
// without regard to case; among equal names the row found later stands first. Buffers of
// unequal length give no rows.
OrderedRows OrderRows(const QStringList& names, const QStringList& sizes, FolderRows folderRows);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "listing/OrderRows.h"

#include <QStringList>

struct OrderedRows {
    QStringList names;
    QStringList sizes;
};

// The rows themselves, in OrderOfRows' order: the listing as a person reads it.
OrderedRows OrderRows(const QStringList& names, const QStringList& sizes, FolderRows folderRows);

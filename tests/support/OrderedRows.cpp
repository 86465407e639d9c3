// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrderedRows.h"

#include <vector>

OrderedRows OrderRows(const QStringList& names, const QStringList& sizes, FolderRows folderRows)
{
    const RowOrder order = OrderOfRows(names, sizes, folderRows);
    OrderedRows ordered;
    ordered.names.reserve(static_cast<qsizetype>(order.size()));
    ordered.sizes.reserve(static_cast<qsizetype>(order.size()));
    for (const quint32 row : order) {
        ordered.names.append(names[row]);
        ordered.sizes.append(sizes[row]);
    }
    return ordered;
}

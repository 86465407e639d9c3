// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <span>

// One folder of a stock device: its device path (no trailing backslash) and the special
// folder id it answers, or 0 for none.
struct StockFolder {
    QString devicePath;
    int specialFolderId = 0;
};

// Parents before children, so that the list can be created in order.
std::span<const StockFolder> StockLayout();

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/menus/CommandTable.h"
#include "ui/menus/MenuNode.h"

#include <QString>

#include <optional>
#include <vector>

enum class ContextMenuKind { File, Folder, NoSelection };

// What the file list knows when a tap-and-hold arrives.
struct ContextSelection {
    bool folderListed = false;
    int selectionMark = -1;
    bool markSelected = false;  // the row at the mark is selected right now
    QString markSizeText;       // column 1 of the row at the mark
};

// None when no folder is listed: then no menu opens.
std::optional<ContextMenuKind> ChooseContextMenu(const ContextSelection& selection);

struct ContextMenuInputs {
    bool foldersHidden = false;
    bool clipboardHoldsFile = false;
};

// The chosen menu's items and separators, in order.
std::vector<MenuNode> ContextMenuEntries(ContextMenuKind kind, const ContextMenuInputs& inputs);

// The command behind a context-menu id; none for the ids of the range past the last item,
// which do nothing.
std::optional<Command> ContextCommandFor(int id);

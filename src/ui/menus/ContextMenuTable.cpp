// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/ContextMenuTable.h"

#include "listing/RowBuffers.h"

namespace {

// The row's item in the tap-and-hold menus.
MenuNode Entry(Command command)
{
    const CommandRow& row = RowOf(command);
    return MenuNodes::Item(row.context.id, row.context.label, row.key);
}

std::vector<MenuNode> FileMenu()
{
    using MenuNodes::Separator;
    return {Entry(Command::OpenWith), Separator(), Entry(Command::QuickView), Separator(),
            Entry(Command::DeleteItem), Entry(Command::RenameItem), Separator(),
            Entry(Command::CopyFileTo), Entry(Command::MoveFileTo), Separator(),
            Entry(Command::CutFile), Entry(Command::CopyFile)};
}

std::vector<MenuNode> FolderMenu()
{
    return {Entry(Command::OpenWith), MenuNodes::Separator(), Entry(Command::DeleteFolder), Entry(Command::RenameFolder)};
}

std::vector<MenuNode> NoSelectionMenu(const ContextMenuInputs& inputs)
{
    using MenuNodes::Separator;
    std::vector<MenuNode> entries;
    if (!inputs.foldersHidden) {
        entries.push_back(Entry(Command::CreateFolder));
        entries.push_back(Separator());
    }
    entries.push_back(Entry(Command::AddFileFrom));
    entries.push_back(Separator());
    entries.push_back(Entry(Command::MoveFileFrom));
    if (inputs.clipboardHoldsFile) {
        entries.push_back(Separator());
        entries.push_back(Entry(Command::PasteFile));
        entries.push_back(Entry(Command::PasteAsShortcut));
    }
    entries.push_back(Separator());
    entries.push_back(Entry(Command::RefreshFileList));
    return entries;
}

}  // namespace

std::optional<ContextMenuKind> ChooseContextMenu(const ContextSelection& selection)
{
    if (!selection.folderListed)
        return std::nullopt;
    if (selection.selectionMark < 0 || !selection.markSelected)
        return ContextMenuKind::NoSelection;
    if (IsFolderRow(selection.markSizeText))
        return ContextMenuKind::Folder;
    return ContextMenuKind::File;
}

std::vector<MenuNode> ContextMenuEntries(ContextMenuKind kind, const ContextMenuInputs& inputs)
{
    switch (kind) {
    case ContextMenuKind::File:
        return FileMenu();
    case ContextMenuKind::Folder:
        return FolderMenu();
    case ContextMenuKind::NoSelection:
        return NoSelectionMenu(inputs);
    }
    return {};
}

std::optional<Command> ContextCommandFor(int id)
{
    for (const CommandRow& row : kCommands) {
        if (row.context.id != 0 && row.context.id == id)
            return row.command;
    }
    return std::nullopt;
}

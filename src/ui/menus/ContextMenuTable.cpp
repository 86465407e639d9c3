// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/ContextMenuTable.h"

#include "listing/RowBuffers.h"
#include "ui/menus/CommandIds.h"
#include "ui/menus/MenuBarTable.h"

#include <algorithm>
#include <array>

#include <QCoreApplication>

namespace {

struct ContextItem {
    int id;
    const char* text;
    Command command;
};

namespace Id = CommandId::Context;

constexpr std::array<ContextItem, 16> kContextItems{{
    {Id::OpenWith, QT_TRANSLATE_NOOP("Menu", "&Open With ..."), Command::OpenWith},
    {Id::DeleteFile, QT_TRANSLATE_NOOP("Menu", "&Delete File"), Command::DeleteItem},
    {Id::RenameFile, QT_TRANSLATE_NOOP("Menu", "&Rename File"), Command::RenameItem},
    {Id::AddFileFrom, QT_TRANSLATE_NOOP("Menu", "&Add File From ..."), Command::AddFileFrom},
    {Id::MoveFileFrom, QT_TRANSLATE_NOOP("Menu", "Move File &From ..."), Command::MoveFileFrom},
    {Id::CopyFileTo, QT_TRANSLATE_NOOP("Menu", "Copy File &To ..."), Command::CopyFileTo},
    {Id::MoveFileTo, QT_TRANSLATE_NOOP("Menu", "&Move File To ..."), Command::MoveFileTo},
    {Id::CutFile, QT_TRANSLATE_NOOP("Menu", "C&ut File"), Command::CutFile},
    {Id::CopyFile, QT_TRANSLATE_NOOP("Menu", "&Copy File"), Command::CopyFile},
    {Id::PasteFile, QT_TRANSLATE_NOOP("Menu", "&Paste File"), Command::PasteFile},
    {Id::Refresh, QT_TRANSLATE_NOOP("Menu", "&Refresh"), Command::RefreshFileList},
    {Id::DeleteFolder, QT_TRANSLATE_NOOP("Menu", "&Delete Folder"), Command::DeleteFolder},
    {Id::CreateFolder, QT_TRANSLATE_NOOP("Menu", "&Create Folder"), Command::CreateFolder},
    {Id::QuickView, QT_TRANSLATE_NOOP("Menu", "&Quick View"), Command::QuickView},
    {Id::RenameFolder, QT_TRANSLATE_NOOP("Menu", "&Rename Folder"), Command::RenameFolder},
    {Id::PasteAsShortcut, QT_TRANSLATE_NOOP("Menu", "Paste File As &Shortcut"), Command::PasteAsShortcut},
}};

const ContextItem* FindContextItem(int id)
{
    const auto found = std::find_if(kContextItems.begin(), kContextItems.end(),
                                    [id](const ContextItem& item) { return item.id == id; });
    return found == kContextItems.end() ? nullptr : &*found;
}

// The bar's command that does the same to the row the menu is for: on a folder row its Delete
// Item and Rename Item delete and rename the folder.
Command BarCommandFor(Command command)
{
    switch (command) {
    case Command::DeleteFolder: return Command::DeleteItem;
    case Command::RenameFolder: return Command::RenameItem;
    default: return command;
    }
}

// Each entry shows the key of the bar's item that does the same.
MenuNode Entry(int id)
{
    const ContextItem* item = FindContextItem(id);
    return MenuNodes::Item(item->id, item->text, item->command, MenuBarShortcutFor(BarCommandFor(item->command)));
}

std::vector<MenuNode> FileMenu()
{
    using MenuNodes::Separator;
    return {Entry(Id::OpenWith), Separator(), Entry(Id::QuickView), Separator(),
            Entry(Id::DeleteFile), Entry(Id::RenameFile), Separator(),
            Entry(Id::CopyFileTo), Entry(Id::MoveFileTo), Separator(),
            Entry(Id::CutFile), Entry(Id::CopyFile)};
}

std::vector<MenuNode> FolderMenu()
{
    return {Entry(Id::OpenWith), MenuNodes::Separator(), Entry(Id::DeleteFolder), Entry(Id::RenameFolder)};
}

std::vector<MenuNode> NoSelectionMenu(const ContextMenuInputs& inputs)
{
    using MenuNodes::Separator;
    std::vector<MenuNode> entries;
    if (!inputs.foldersHidden) {
        entries.push_back(Entry(Id::CreateFolder));
        entries.push_back(Separator());
    }
    entries.push_back(Entry(Id::AddFileFrom));
    entries.push_back(Separator());
    entries.push_back(Entry(Id::MoveFileFrom));
    if (inputs.clipboardHoldsFile) {
        entries.push_back(Separator());
        entries.push_back(Entry(Id::PasteFile));
        entries.push_back(Entry(Id::PasteAsShortcut));
    }
    entries.push_back(Separator());
    entries.push_back(Entry(Id::Refresh));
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
    if (const ContextItem* item = FindContextItem(id))
        return item->command;
    return std::nullopt;
}

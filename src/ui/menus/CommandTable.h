// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/menus/CommandRow.h"

#include <QtGlobal>

#include <array>
#include <cstddef>

// Every operation the main window's menus can start, one row each below; the window's handler
// for each is in kCommandHandlers (CMainDlg.h).
enum class Command {
    ExplorePath,
    HideFolders,
    CreateFolder,
    RefreshAll,
    RefreshFileList,
    About,
    CreateShortcut,
    QuickView,
    OpenWith,
    OpenWithIE,
    OpenWithWMP,
    OpenWithWord,
    DeleteItem,
    RenameItem,
    AddFileFrom,
    MoveFileFrom,
    CopyFileTo,
    MoveFileTo,
    CutFile,
    CopyFile,
    PasteFile,
    PasteAsShortcut,
    Exit,
    DeleteFolder,
    RenameFolder,
    Count  // not a command: the number of them
};

inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::Count);

// clang-format off
// One row per command, in Command's order: its item on menu bar 129, its item in the file
// list's tap-and-hold menus, the key shown with it, when the menu states turn it on, and how
// the bar shows it first. Delete Folder and Rename Folder show the keys of Delete Item and
// Rename Item, which do the same to a folder row.
inline constexpr std::array<CommandRow, kCommandCount> kCommands{{
    {Command::ExplorePath,
     OnBar(32801, QT_TRANSLATE_NOOP("Menu", "&Explore Path")), kInNoContext,
     "", EnableRule::WhileListed},
    {Command::HideFolders,
     OnBar(32793, QT_TRANSLATE_NOOP("Menu", "&Hide Folders")), kInNoContext,
     "", EnableRule::Fixed, InitialState::Enabled, Checkable::Yes},
    {Command::CreateFolder,
     OnBar(32794, QT_TRANSLATE_NOOP("Menu", "&Create Folder")), InContext(10012, QT_TRANSLATE_NOOP("Menu", "&Create Folder")),
     "", EnableRule::WhileFoldersShown},
    {Command::RefreshAll,
     OnBar(32792, QT_TRANSLATE_NOOP("Menu", "Refresh &All")), kInNoContext},
    {Command::RefreshFileList,
     OnBar(32780, QT_TRANSLATE_NOOP("Menu", "Refresh &File List")), InContext(10010, QT_TRANSLATE_NOOP("Menu", "&Refresh")),
     "F5", EnableRule::WhileListed},
    {Command::About,
     OnBar(101, QT_TRANSLATE_NOOP("Menu", "&About")), kInNoContext},
    {Command::CreateShortcut,
     OnBar(32788, QT_TRANSLATE_NOOP("Menu", "Create &Shortcut")), kInNoContext,
     "", EnableRule::WhileListed},
    {Command::QuickView,
     OnBar(32797, QT_TRANSLATE_NOOP("Menu", "&Quick View")), InContext(10013, QT_TRANSLATE_NOOP("Menu", "&Quick View"))},
    {Command::OpenWith,
     OnBar(32779, QT_TRANSLATE_NOOP("Menu", "&Open With ...")), InContext(10000, QT_TRANSLATE_NOOP("Menu", "&Open With ..."))},
    {Command::OpenWithIE,
     OnBar(32789, QT_TRANSLATE_NOOP("Menu", "Open With &IE")), kInNoContext,
     "", EnableRule::ForFileAmongItems},
    {Command::OpenWithWMP,
     OnBar(32791, QT_TRANSLATE_NOOP("Menu", "Open With W&MP")), kInNoContext,
     "", EnableRule::ForFileAmongItems},
    {Command::OpenWithWord,
     OnBar(32790, QT_TRANSLATE_NOOP("Menu", "Open With &Word")), kInNoContext,
     "", EnableRule::ForFileAmongItems},
    {Command::DeleteItem,
     OnBar(32778, QT_TRANSLATE_NOOP("Menu", "&Delete Item")), InContext(10001, QT_TRANSLATE_NOOP("Menu", "&Delete File")),
     "Del"},
    {Command::RenameItem,
     OnBar(32784, QT_TRANSLATE_NOOP("Menu", "&Rename Item")), InContext(10002, QT_TRANSLATE_NOOP("Menu", "&Rename File")),
     "F2"},
    {Command::AddFileFrom,
     OnBar(32777, QT_TRANSLATE_NOOP("Menu", "&Add File From ...")), InContext(10003, QT_TRANSLATE_NOOP("Menu", "&Add File From ..."))},
    {Command::MoveFileFrom,
     OnBar(32782, QT_TRANSLATE_NOOP("Menu", "Move File &From ...")), InContext(10004, QT_TRANSLATE_NOOP("Menu", "Move File &From ..."))},
    {Command::CopyFileTo,
     OnBar(32781, QT_TRANSLATE_NOOP("Menu", "Copy File &To ...")), InContext(10005, QT_TRANSLATE_NOOP("Menu", "Copy File &To ...")),
     "", EnableRule::ForListedFile},
    {Command::MoveFileTo,
     OnBar(32783, QT_TRANSLATE_NOOP("Menu", "&Move File To ...")), InContext(10006, QT_TRANSLATE_NOOP("Menu", "&Move File To ...")),
     "", EnableRule::ForListedFile},
    {Command::CutFile,
     OnBar(32785, QT_TRANSLATE_NOOP("Menu", "C&ut File")), InContext(10007, QT_TRANSLATE_NOOP("Menu", "C&ut File")),
     "Ctrl+X", EnableRule::ForListedFile},
    {Command::CopyFile,
     OnBar(32786, QT_TRANSLATE_NOOP("Menu", "&Copy File")), InContext(10008, QT_TRANSLATE_NOOP("Menu", "&Copy File")),
     "Ctrl+C", EnableRule::ForListedFile},
    {Command::PasteFile,
     OnBar(32787, QT_TRANSLATE_NOOP("Menu", "&Paste File")), InContext(10009, QT_TRANSLATE_NOOP("Menu", "&Paste File")),
     "Ctrl+V", EnableRule::ToPaste, InitialState::Greyed},
    {Command::PasteAsShortcut,
     OnBar(32802, QT_TRANSLATE_NOOP("Menu", "Paste As &Shortcut")), InContext(10015, QT_TRANSLATE_NOOP("Menu", "Paste File As &Shortcut")),
     "", EnableRule::ToPaste, InitialState::Greyed},
    {Command::Exit,
     OnBar(2, QT_TRANSLATE_NOOP("Menu", "E&xit")), kInNoContext,
     "Ctrl+Q"},
    {Command::DeleteFolder,
     kNotOnBar, InContext(10011, QT_TRANSLATE_NOOP("Menu", "&Delete Folder")),
     "Del"},
    {Command::RenameFolder,
     kNotOnBar, InContext(10014, QT_TRANSLATE_NOOP("Menu", "&Rename Folder")),
     "F2"},
}};

// Menu bar 129 as a person sees it: the drop-downs "Menu" and "Tools", each popup with what
// it holds, in order. A popup's rule turns its entry on and off, which greys or frees all of
// its items at once.
inline constexpr auto kMenuBar129 = [] {
    using namespace BarLayout;
    return std::to_array<BarEntry>({
        DropDown(QT_TRANSLATE_NOOP("Menu", "&Menu"), 32771),
            Item(Command::ExplorePath),
            Separator(),
            Popup(QT_TRANSLATE_NOOP("Menu", "&Folder")),
                Item(Command::HideFolders),
                Separator(),
                Item(Command::CreateFolder),
            End(),
            Separator(),
            Popup(QT_TRANSLATE_NOOP("Menu", "&Refresh")),
                Item(Command::RefreshAll),
                Item(Command::RefreshFileList),
            End(),
            Separator(),
            Item(Command::About),
        End(),
        DropDown(QT_TRANSLATE_NOOP("Menu", "&Tools"), 32774),
            Item(Command::CreateShortcut),
            Separator(),
            Popup(QT_TRANSLATE_NOOP("Menu", "&Open Item"), EnableRule::WhileListingItem),
                Item(Command::QuickView),
                Separator(),
                Item(Command::OpenWith),
                Separator(),
                Item(Command::OpenWithIE),
                Item(Command::OpenWithWMP),
                Item(Command::OpenWithWord),
            End(),
            Popup(QT_TRANSLATE_NOOP("Menu", "&Edit Item"), EnableRule::WhileListingItem),
                Item(Command::DeleteItem),
                Item(Command::RenameItem),
            End(),
            Separator(),
            Popup(QT_TRANSLATE_NOOP("Menu", "&Move File"), EnableRule::WhileListed),
                Item(Command::AddFileFrom),
                Item(Command::MoveFileFrom),
                Separator(),
                Item(Command::CopyFileTo),
                Item(Command::MoveFileTo),
            End(),
            Popup(QT_TRANSLATE_NOOP("Menu", "&Clipboard"), EnableRule::WhileListed),
                Item(Command::CutFile),
                Item(Command::CopyFile),
                Separator(),
                Item(Command::PasteFile),
                Item(Command::PasteAsShortcut),
            End(),
            Separator(),
            Item(Command::Exit),
        End(),
    });
}();
// clang-format on

static_assert(FollowsCommandOrder(kCommands), "each command needs its row, in Command's order");
static_assert(IdsAreDistinct(kCommands), "each id belongs to one command");

constexpr const CommandRow& RowOf(Command command)
{
    return kCommands[static_cast<std::size_t>(command)];
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every operation the main window's menus can start. The menu bar and the context menu map
// their command ids onto these (MenuBarTable, ContextMenuTable); the window runs them.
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
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/menus/CommandTable.h"
#include "ui/menus/MenuNode.h"

#include <optional>
#include <vector>

// Menu bar 129: the drop-downs "Menu" and "Tools", in that order, each a popup node whose
// id is its button's command id.
const std::vector<MenuNode>& MenuBar129();

// The menu-bar command behind an id of menu 129; none for an id the bar does not hold.
std::optional<Command> MenuCommandFor(int id);

// The key of the bar's item for the command (portable text, "Ctrl+X"); empty when it has none.
const char* MenuBarShortcutFor(Command command);

// Positions within menu 129 that the menu-state rules address.
namespace MenuPos {
constexpr int Menu = 0;
constexpr int Tools = 1;

namespace InMenu {
constexpr int ExplorePath = 0;
constexpr int Folder = 2;
constexpr int Refresh = 4;
}  // namespace InMenu

namespace InFolder {
constexpr int HideFolders = 0;
constexpr int CreateFolder = 2;
}  // namespace InFolder

namespace InRefresh {
constexpr int RefreshAll = 0;
constexpr int RefreshFileList = 1;
}  // namespace InRefresh

namespace InTools {
constexpr int CreateShortcut = 0;
constexpr int OpenItem = 2;
constexpr int EditItem = 3;
constexpr int MoveFile = 5;
constexpr int Clipboard = 6;
}  // namespace InTools

namespace InOpenItem {
constexpr int OpenWithIE = 4;
constexpr int OpenWithWMP = 5;
constexpr int OpenWithWord = 6;
}  // namespace InOpenItem

namespace InMoveFile {
constexpr int CopyFileTo = 3;
constexpr int MoveFileTo = 4;
}  // namespace InMoveFile

namespace InClipboard {
constexpr int CutFile = 0;
constexpr int CopyFile = 1;
constexpr int PasteFile = 3;
constexpr int PasteAsShortcut = 4;
}  // namespace InClipboard
}  // namespace MenuPos

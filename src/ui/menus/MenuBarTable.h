// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/menus/BarPlaces.h"
#include "ui/menus/CommandTable.h"
#include "ui/menus/MenuNode.h"

#include <optional>
#include <vector>

// Menu bar 129, made from kMenuBar129 and the commands' rows: the drop-downs "Menu" and
// "Tools", in that order, each a popup node whose id is its button's command id.
const std::vector<MenuNode>& MenuBar129();

// The menu-bar command behind an id of menu 129; none for an id the bar does not hold.
std::optional<Command> MenuCommandFor(int id);

// Named positions within menu 129, read from its layout.
namespace MenuPos {
constexpr int Menu = BarPlaceOf(Command::HideFolders).path[0];
constexpr int Tools = BarPlaceOf(Command::PasteFile).path[0];

namespace InMenu {
constexpr int Folder = BarPlaceOf(Command::HideFolders).path[1];
}  // namespace InMenu

namespace InTools {
constexpr int Clipboard = BarPlaceOf(Command::PasteFile).path[1];
}  // namespace InTools

namespace InClipboard {
constexpr int PasteFile = BarPlaceOf(Command::PasteFile).Position();
}  // namespace InClipboard
}  // namespace MenuPos

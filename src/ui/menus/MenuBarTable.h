// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/menus/CommandTable.h"
#include "ui/menus/MenuNode.h"

#include <optional>
#include <vector>

// Menu bar 129, made from kMenuBar129 and the commands' rows: the drop-downs "Menu" and
// "Tools", in that order, each a popup node whose id is its button's command id.
const std::vector<MenuNode>& MenuBar129();

// The menu-bar command behind an id of menu 129; none for an id the bar does not hold.
std::optional<Command> MenuCommandFor(int id);

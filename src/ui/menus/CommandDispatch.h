// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/menus/CommandTable.h"

#include <optional>

// The command behind any id the main window receives from its menus: the ids of menu bar
// 129 and the context range 10000 to 10100. None for an id that does nothing, such as the
// context ids past the last item.
std::optional<Command> CommandForId(int id);

// True for the ids the window routes to its context-command handler.
bool IsContextCommandId(int id);

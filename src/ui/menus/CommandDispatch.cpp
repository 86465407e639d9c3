// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/CommandDispatch.h"

#include "ui/menus/CommandIds.h"
#include "ui/menus/ContextMenuTable.h"
#include "ui/menus/MenuBarTable.h"

bool IsContextCommandId(int id)
{
    return id >= CommandId::Context::First && id <= CommandId::Context::Last;
}

std::optional<Command> CommandForId(int id)
{
    return IsContextCommandId(id) ? ContextCommandFor(id) : MenuCommandFor(id);
}

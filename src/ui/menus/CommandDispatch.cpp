// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/CommandDispatch.h"

#include "ui/menus/ContextMenuTable.h"
#include "ui/menus/MenuBarTable.h"

namespace {

// The whole range the window routes to its context-command handler; ids past the last item
// reach it and do nothing.
constexpr int kFirstContextId = 10000;
constexpr int kLastContextId = 10100;

}  // namespace

bool IsContextCommandId(int id)
{
    return id >= kFirstContextId && id <= kLastContextId;
}

std::optional<Command> CommandForId(int id)
{
    return IsContextCommandId(id) ? ContextCommandFor(id) : MenuCommandFor(id);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/MenuBarTable.h"

#include <cstddef>

namespace {

MenuNode ItemFor(Command command)
{
    const CommandRow& row = RowOf(command);
    MenuNode node = MenuNodes::Item(row.bar.id, row.bar.label, row.key);
    node.initial = row.initial;
    node.checkable = row.checkable;
    return node;
}

// The entries from `next` up to the End of the popup they are in, which it steps past.
std::vector<MenuNode> NodesFrom(std::size_t& next)
{
    std::vector<MenuNode> nodes;
    while (next < kMenuBar129.size()) {
        const BarEntry& entry = kMenuBar129[next++];
        switch (entry.kind) {
        case BarEntryKind::End:
            return nodes;
        case BarEntryKind::Item:
            nodes.push_back(ItemFor(entry.command));
            break;
        case BarEntryKind::Separator:
            nodes.push_back(MenuNodes::Separator());
            break;
        case BarEntryKind::Popup:
            nodes.push_back(MenuNodes::Popup(entry.label, NodesFrom(next), entry.id));
            break;
        }
    }
    return nodes;
}

}  // namespace

const std::vector<MenuNode>& MenuBar129()
{
    static const std::vector<MenuNode> table = [] {
        std::size_t next = 0;
        return NodesFrom(next);
    }();
    return table;
}

std::optional<Command> MenuCommandFor(int id)
{
    for (const CommandRow& row : kCommands) {
        if (row.bar.id != 0 && row.bar.id == id)
            return row.command;
    }
    return std::nullopt;
}

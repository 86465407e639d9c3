// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

enum class MenuNodeKind { Item, Separator, Popup };
enum class InitialState { Enabled, Greyed };
enum class Checkable { No, Yes };

// One entry of a menu as the handheld kept it in a resource: an item with its command id, a
// separator, or a popup holding further entries. Positions are indices into `children`,
// separators included.
struct MenuNode {
    MenuNodeKind kind = MenuNodeKind::Item;
    int id = 0;
    const char* text = "";
    InitialState initial = InitialState::Enabled;
    Checkable checkable = Checkable::No;
    const char* shortcut = "";  // portable key text ("Ctrl+X"); empty for none
    std::vector<MenuNode> children;
};

namespace MenuNodes {

inline MenuNode Item(int id, const char* text, const char* shortcut = "")
{
    return MenuNode{MenuNodeKind::Item, id, text, InitialState::Enabled, Checkable::No, shortcut, {}};
}

inline MenuNode Separator()
{
    return MenuNode{MenuNodeKind::Separator, 0, "", InitialState::Enabled, Checkable::No, "", {}};
}

inline MenuNode Popup(const char* text, std::vector<MenuNode> children, int id = 0)
{
    return MenuNode{MenuNodeKind::Popup, id, text, InitialState::Enabled, Checkable::No, "",
                    std::move(children)};
}

}  // namespace MenuNodes

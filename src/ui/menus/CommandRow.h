// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/menus/MenuNode.h"

#include <array>
#include <cstddef>

enum class Command;

// When the menu states turn an entry on or off. With no listing shown "the listing" is none;
// a rule that leaves an entry alone keeps whatever state it had.
enum class EnableRule {
    Fixed,               // the menu states never change it
    WhileListed,         // on while a listing is shown, grey otherwise
    WhileListingItem,    // grey unless the listing shows an item (a folder or a file)
    ForListedFile,       // with a listing, on while it shows a file
    ForFileAmongItems,   // with a listing that shows an item, on while it shows a file
    ToPaste,             // with a listing: on for a listed file and a file on the clipboard,
                         // grey with neither
    WhileFoldersShown,   // on with a listing while folders are shown
};

// Where a command shows: its command id there and its label, with its underlined key marked by
// '&' and looked up through the translator (context "Menu"). Id 0: it does not show there.
struct CommandEntry {
    int id = 0;
    const char* label = "";
};

constexpr CommandEntry OnBar(int id, const char* label) { return {id, label}; }
constexpr CommandEntry InContext(int id, const char* label) { return {id, label}; }
inline constexpr CommandEntry kNotOnBar{};
inline constexpr CommandEntry kInNoContext{};

// One command: where it shows, the key shown beside it (portable text, "Ctrl+X"; it runs the
// command from the bar), when it is on, and how the bar shows it first.
struct CommandRow {
    Command command;
    CommandEntry bar;
    CommandEntry context;
    const char* key = "";
    EnableRule rule = EnableRule::Fixed;
    InitialState initial = InitialState::Enabled;
    Checkable checkable = Checkable::No;
};

// One step of the menu bar's layout: a drop-down or popup opens (and holds what follows up to
// its End), a command's item, or a separator.
enum class BarEntryKind { Popup, End, Item, Separator };

struct BarEntry {
    BarEntryKind kind = BarEntryKind::Item;
    Command command{};                    // Item
    const char* label = "";               // Popup
    EnableRule rule = EnableRule::Fixed;  // Popup: when its entry is on
    int id = 0;                           // Popup: the drop-down button's id, 0 inside the bar
};

namespace BarLayout {
constexpr BarEntry Popup(const char* label, EnableRule rule = EnableRule::Fixed, int id = 0)
{
    return {BarEntryKind::Popup, {}, label, rule, id};
}
constexpr BarEntry DropDown(const char* label, int id) { return Popup(label, EnableRule::Fixed, id); }
constexpr BarEntry End() { return {BarEntryKind::End}; }
constexpr BarEntry Item(Command command) { return {BarEntryKind::Item, command}; }
constexpr BarEntry Separator() { return {BarEntryKind::Separator}; }
}  // namespace BarLayout

// True when row i is the row of the i-th command: no command lacks a row, none has two.
template <typename Row, std::size_t N>
constexpr bool FollowsCommandOrder(const std::array<Row, N>& rows)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].command != static_cast<Command>(i))
            return false;
    }
    return true;
}

// True when no two rows share an id in the same place.
template <std::size_t N>
constexpr bool IdsAreDistinct(const std::array<CommandRow, N>& rows)
{
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if ((rows[i].bar.id != 0 && rows[i].bar.id == rows[j].bar.id) ||
                (rows[i].context.id != 0 && rows[i].context.id == rows[j].context.id))
                return false;
        }
    }
    return true;
}

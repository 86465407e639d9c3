// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/menus/CommandTable.h"

#include <QList>

#include <array>
#include <cstddef>

// Where an entry of menu bar 129 sits, the handheld's way: the drop-down, then the position
// within each popup on the way (separators count). The last position is the entry's own.
struct BarPlace {
    static constexpr int kMaxDepth = 4;
    std::array<int, kMaxDepth> path{};
    int length = 0;

    constexpr int Position() const { return path[length - 1]; }
    // The positions of the popup that holds the entry.
    QList<int> Popup() const { return QList<int>(path.begin(), path.begin() + length - 1); }
};

// The place of each entry of the layout; an End's place is the popup it closes.
template <std::size_t N>
constexpr std::array<BarPlace, N> PlacesOf(const std::array<BarEntry, N>& layout)
{
    std::array<BarPlace, N> places{};
    BarPlace open;                                  // the popup being filled
    std::array<int, BarPlace::kMaxDepth + 1> next{};  // the next position at each depth
    for (std::size_t i = 0; i < N; ++i) {
        if (layout[i].kind == BarEntryKind::End) {
            places[i] = open;
            --open.length;
            continue;
        }
        BarPlace place = open;
        place.path[place.length++] = next[open.length]++;
        places[i] = place;
        if (layout[i].kind == BarEntryKind::Popup) {
            open = place;
            next[open.length] = 0;
        }
    }
    return places;
}

inline constexpr std::array<BarPlace, kMenuBar129.size()> kBarPlaces = PlacesOf(kMenuBar129);

// True when the layout holds every command that has a bar id once, as an item inside a popup,
// no other command, and closes every popup it opens.
template <std::size_t N>
constexpr bool HoldsEveryBarCommandOnce(const std::array<BarEntry, N>& layout)
{
    std::array<int, kCommandCount> seen{};
    int depth = 0;
    for (const BarEntry& entry : layout) {
        if (entry.kind == BarEntryKind::Popup)
            ++depth;
        else if (entry.kind == BarEntryKind::End && --depth < 0)
            return false;
        else if (entry.kind == BarEntryKind::Item) {
            if (depth == 0 || RowOf(entry.command).bar.id == 0)
                return false;
            ++seen[static_cast<std::size_t>(entry.command)];
        }
    }
    for (std::size_t i = 0; i < kCommandCount; ++i) {
        if (seen[i] != (kCommands[i].bar.id != 0 ? 1 : 0))
            return false;
    }
    return depth == 0;
}

static_assert(HoldsEveryBarCommandOnce(kMenuBar129), "each command with a bar id needs one item in kMenuBar129");

// The place of the command's item on the bar; only for a command the bar holds.
constexpr BarPlace BarPlaceOf(Command command)
{
    for (std::size_t i = 0; i < kMenuBar129.size(); ++i) {
        if (kMenuBar129[i].kind == BarEntryKind::Item && kMenuBar129[i].command == command)
            return kBarPlaces[i];
    }
    return {};
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/MenuStates.h"

#include "listing/RowBuffers.h"
#include "platform/NoCase.h"
#include "ui/menus/BarPlaces.h"
#include "ui/menus/CommandTable.h"
#include "ui/menus/MenuBarAccess.h"

#include <cstddef>
#include <optional>

namespace {

ItemState EnabledIf(bool condition)
{
    return condition ? ItemState::Enabled : ItemState::Greyed;
}

// None: the rule leaves the entry as it is.
std::optional<ItemState> StateBy(EnableRule rule, const MenuStateInputs& in)
{
    const bool listed = in.listingShown == ListingShown::Yes;
    const RowScan& rows = in.rows;
    switch (rule) {
    case EnableRule::Fixed:
        return std::nullopt;
    case EnableRule::WhileListed:
        return EnabledIf(listed);
    case EnableRule::WhileListingItem:
        return EnabledIf(listed && rows.someItem);
    case EnableRule::ForListedFile:
        return listed ? std::optional(EnabledIf(rows.someFile)) : std::nullopt;
    case EnableRule::ForFileAmongItems:
        // With no item at all the viewers keep their state: their popup is grey anyway.
        return listed && rows.someItem ? std::optional(EnabledIf(rows.someFile)) : std::nullopt;
    case EnableRule::ToPaste:
        // A file on the clipboard can be pasted anywhere; only an empty clipboard greys the
        // paste items, and only where the listing offers nothing to cut or copy.
        if (listed && rows.someFile && in.clipboardHoldsFile)
            return ItemState::Enabled;
        if (listed && !rows.someFile && !in.clipboardHoldsFile)
            return ItemState::Greyed;
        return std::nullopt;
    case EnableRule::WhileFoldersShown:
        return listed && !in.foldersHidden ? std::optional(ItemState::Enabled) : std::nullopt;
    }
    return std::nullopt;
}

EnableRule RuleOf(const BarEntry& entry)
{
    return entry.kind == BarEntryKind::Item ? RowOf(entry.command).rule : entry.rule;
}

void SetEntryState(const MenuBarAccess& bar, const BarPlace& place, ItemState state)
{
    bar.SetItemState(bar.FindPopup(place.Popup()), place.Position(), state);
}

void SetCommandState(const MenuBarAccess& bar, Command command, ItemState state)
{
    SetEntryState(bar, BarPlaceOf(command), state);
}

}  // namespace

RowScan ScanRows(qsizetype count, const std::function<QString(qsizetype row)>& sizeText)
{
    RowScan scan;
    for (qsizetype row = 0; row < count; ++row) {
        const QString text = sizeText(row);
        if (text.isEmpty() || NoCase::Equal(text, kReadOnlyMarker))
            continue;
        scan.someItem = true;
        if (!IsFolderRow(text)) {
            scan.someFile = true;
            break;
        }
    }
    return scan;
}

void ApplyMenuStates(const MenuBarAccess& bar, const MenuStateInputs& inputs)
{
    for (std::size_t i = 0; i < kMenuBar129.size(); ++i) {
        const BarEntry& entry = kMenuBar129[i];
        if (entry.kind != BarEntryKind::Item && entry.kind != BarEntryKind::Popup)
            continue;
        if (const std::optional<ItemState> state = StateBy(RuleOf(entry), inputs))
            SetEntryState(bar, kBarPlaces[i], *state);
    }
}

void EnablePasteItems(const MenuBarAccess& bar)
{
    SetCommandState(bar, Command::PasteFile, ItemState::Enabled);
    SetCommandState(bar, Command::PasteAsShortcut, ItemState::Enabled);
}

void ApplyHideFoldersToggle(const MenuBarAccess& bar, FoldersHidden before, FolderListed listed)
{
    const int hideFolders = RowOf(Command::HideFolders).bar.id;
    if (before == FoldersHidden::No) {
        bar.SetChecked(hideFolders, CheckState::Checked);
        SetCommandState(bar, Command::CreateFolder, ItemState::Greyed);
    } else {
        bar.SetChecked(hideFolders, CheckState::Unchecked);
        if (listed == FolderListed::Yes)
            SetCommandState(bar, Command::CreateFolder, ItemState::Enabled);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/MenuStates.h"

#include "listing/RowBuffers.h"
#include "platform/NoCase.h"
#include "ui/menus/CommandIds.h"
#include "ui/menus/MenuBarAccess.h"
#include "ui/menus/MenuBarTable.h"


namespace {

ItemState EnabledIf(bool condition)
{
    return condition ? ItemState::Enabled : ItemState::Greyed;
}

struct Popups {
    QMenu* menu;
    QMenu* tools;
    QMenu* folder;
    QMenu* refresh;
    QMenu* openItem;
    QMenu* moveFile;
    QMenu* clipboard;
};

Popups FindPopups(const MenuBarAccess& bar)
{
    using namespace MenuPos;
    return Popups{
        bar.FindPopup({Menu}),
        bar.FindPopup({Tools}),
        bar.FindPopup({Menu, InMenu::Folder}),
        bar.FindPopup({Menu, InMenu::Refresh}),
        bar.FindPopup({Tools, InTools::OpenItem}),
        bar.FindPopup({Tools, InTools::MoveFile}),
        bar.FindPopup({Tools, InTools::Clipboard}),
    };
}

void SetPasteItems(const MenuBarAccess& bar, QMenu* clipboard, ItemState state)
{
    bar.SetItemState(clipboard, MenuPos::InClipboard::PasteFile, state);
    bar.SetItemState(clipboard, MenuPos::InClipboard::PasteAsShortcut, state);
}

void GreyForNoListing(const MenuBarAccess& bar, const Popups& p)
{
    using namespace MenuPos;
    bar.SetItemState(p.menu, InMenu::ExplorePath, ItemState::Greyed);
    bar.SetItemState(p.tools, InTools::CreateShortcut, ItemState::Greyed);
    bar.SetItemState(p.tools, InTools::OpenItem, ItemState::Greyed);
    bar.SetItemState(p.tools, InTools::EditItem, ItemState::Greyed);
    bar.SetItemState(p.tools, InTools::MoveFile, ItemState::Greyed);
    bar.SetItemState(p.tools, InTools::Clipboard, ItemState::Greyed);
    bar.SetItemState(p.refresh, InRefresh::RefreshFileList, ItemState::Greyed);
}

void SetForListing(const MenuBarAccess& bar, const Popups& p, const MenuStateInputs& in)
{
    using namespace MenuPos;
    const ItemState someItem = EnabledIf(in.rows.someItem);
    const ItemState someFile = EnabledIf(in.rows.someFile);

    bar.SetItemState(p.menu, InMenu::ExplorePath, ItemState::Enabled);
    bar.SetItemState(p.tools, InTools::CreateShortcut, ItemState::Enabled);
    bar.SetItemState(p.tools, InTools::OpenItem, someItem);
    bar.SetItemState(p.tools, InTools::EditItem, someItem);

    // With no item at all the viewers keep their state: their popup is grey anyway.
    if (in.rows.someItem) {
        bar.SetItemState(p.openItem, InOpenItem::OpenWithIE, someFile);
        bar.SetItemState(p.openItem, InOpenItem::OpenWithWMP, someFile);
        bar.SetItemState(p.openItem, InOpenItem::OpenWithWord, someFile);
    }

    bar.SetItemState(p.tools, InTools::MoveFile, ItemState::Enabled);
    bar.SetItemState(p.moveFile, InMoveFile::CopyFileTo, someFile);
    bar.SetItemState(p.moveFile, InMoveFile::MoveFileTo, someFile);

    bar.SetItemState(p.tools, InTools::Clipboard, ItemState::Enabled);
    bar.SetItemState(p.clipboard, InClipboard::CutFile, someFile);
    bar.SetItemState(p.clipboard, InClipboard::CopyFile, someFile);
    // A file on the clipboard can be pasted anywhere; only an empty clipboard greys the paste
    // items, and only where the listing offers nothing to cut or copy.
    if (in.rows.someFile && in.clipboardHoldsFile)
        SetPasteItems(bar, p.clipboard, ItemState::Enabled);
    else if (!in.rows.someFile && !in.clipboardHoldsFile)
        SetPasteItems(bar, p.clipboard, ItemState::Greyed);

    bar.SetItemState(p.refresh, InRefresh::RefreshFileList, ItemState::Enabled);
    if (!in.foldersHidden)
        bar.SetItemState(p.folder, InFolder::CreateFolder, ItemState::Enabled);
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
    const Popups popups = FindPopups(bar);
    if (inputs.listingShown == ListingShown::No)
        GreyForNoListing(bar, popups);
    else
        SetForListing(bar, popups, inputs);
}

void EnablePasteItems(const MenuBarAccess& bar)
{
    SetPasteItems(bar, bar.FindPopup({MenuPos::Tools, MenuPos::InTools::Clipboard}), ItemState::Enabled);
}

void ApplyHideFoldersToggle(const MenuBarAccess& bar, FoldersHidden before, FolderListed listed)
{
    QMenu* folder = bar.FindPopup({MenuPos::Menu, MenuPos::InMenu::Folder});
    if (before == FoldersHidden::No) {
        bar.SetChecked(CommandId::HideFolders, CheckState::Checked);
        bar.SetItemState(folder, MenuPos::InFolder::CreateFolder, ItemState::Greyed);
    } else {
        bar.SetChecked(CommandId::HideFolders, CheckState::Unchecked);
        if (listed == FolderListed::Yes)
            bar.SetItemState(folder, MenuPos::InFolder::CreateFolder, ItemState::Enabled);
    }
}

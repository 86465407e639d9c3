// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class MenuBarAccess;

// What the size column of a listing says about its rows: an item is a folder or a file whose
// size could be read; a file is such an item that is not a folder.
struct RowScan {
    bool someItem = false;
    bool someFile = false;
};

// Reads the column-1 texts of rows 0 to count - 1 in row order, one at a time, stopping at the
// first file: a listing of a million rows is not copied to tell that it shows a file.
RowScan ScanRows(qsizetype count, const std::function<QString(qsizetype row)>& sizeText);

enum class ListingShown { No, Yes };

struct MenuStateInputs {
    ListingShown listingShown = ListingShown::No;
    RowScan rows;
    bool clipboardHoldsFile = false;
    bool foldersHidden = false;
};

// The menu bar's states after a listing (or at start-up, with nothing shown). Items the
// rules leave unchanged keep whatever state they had. UI thread only: a worker hands the
// call over with IThreading::RunOnUiThread and reads the clipboard there.
void ApplyMenuStates(const MenuBarAccess& bar, const MenuStateInputs& inputs);

// Once a file is on the clipboard.
void EnablePasteItems(const MenuBarAccess& bar);

enum class FoldersHidden { No, Yes };
enum class FolderListed { No, Yes };

// The menu side of toggling Hide Folders, given the state before the toggle: showing folders
// unchecks the item and enables "Create Folder" only while a folder is listed (otherwise it
// keeps its state); hiding them checks the item and greys "Create Folder". UI thread only.
void ApplyHideFoldersToggle(const MenuBarAccess& bar, FoldersHidden before, FolderListed listed);

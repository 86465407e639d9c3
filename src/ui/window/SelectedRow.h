// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class CFileListCtrl;

// The row an item command works on, read once, with the folder it was listed in.
struct SelectedRow {
    QString name;
    QString sizeText;
    bool isFolder = false;
    // The path box's text when the row was read: the folder, ending in a backslash.
    QString folder;
    // The folder followed directly by the name.
    QString fullPath;
};

// The row of that name and size text in the folder.
SelectedRow RowInFolder(const QString& folder, const QString& name, const QString& sizeText);

// The row at the list's selection mark, but only while that row is selected; none otherwise.
std::optional<SelectedRow> ReadSelectedRow(const CFileListCtrl& list, const QString& pathBoxText);

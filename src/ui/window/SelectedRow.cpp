// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/SelectedRow.h"

#include "listing/RowBuffers.h"
#include "ui/controls/CFileListCtrl.h"

SelectedRow RowInFolder(const QString& folder, const QString& name, const QString& sizeText)
{
    return SelectedRow{name, sizeText, IsFolderRow(sizeText), folder, folder + name};
}

std::optional<SelectedRow> ReadSelectedRow(const CFileListCtrl& list, const QString& pathBoxText)
{
    const int mark = list.GetSelectionMark();
    if (mark < 0 || !list.IsRowSelected(mark))
        return std::nullopt;
    return RowInFolder(pathBoxText, list.GetItemText(mark, 0), list.GetItemText(mark, 1));
}

#include "ui/window/SelectedRow.h"

#include "listing/RowBuffers.h"
#include "ui/controls/CFileListCtrl.h"

std::optional<SelectedRow> ReadSelectedRow(const CFileListCtrl& list, const QString& pathBoxText)
{
    const int mark = list.GetSelectionMark();
    if (mark < 0 || !list.IsRowSelected(mark))
        return std::nullopt;
    SelectedRow row;
    row.name = list.GetItemText(mark, 0);
    row.sizeText = list.GetItemText(mark, 1);
    row.isFolder = IsFolderRow(row.sizeText);
    row.fullPath = pathBoxText + row.name;
    return row;
}

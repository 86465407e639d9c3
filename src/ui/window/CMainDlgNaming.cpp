// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands: renaming items and creating folders.

#include "ui/window/CMainDlg.h"

#include "base/ActivationRefreshPause.h"
#include "fileops/CreateFolder.h"
#include "fileops/RenameItem.h"
#include "ui/controls/CFileListCtrl.h"

#include <optional>

namespace {

// The renamed item's row takes its new name where it stands, unless a listing has replaced
// the rows meanwhile.
void ShowNewName(CFileListCtrl& list, int row, const QString& oldName, const QString& newName)
{
    if (list.GetItemText(row, 0) == oldName)
        list.SetItemText(row, 0, newName);
}

}  // namespace

void CMainDlg::OnRenameItem()
{
    const std::optional<SelectedRow> row = SelectedItem();
    if (!row)
        return;
    if (row->isFolder)
        return RenameFolderRow(*row);
    const int mark = m_fileList->GetSelectionMark();
    const ActivationRefreshPause pause;
    const RenameResult renamed = AskAndRenameFile(m_context, row->folder, row->name);
    if (renamed.newName)
        ShowNewName(*m_fileList, mark, row->name, *renamed.newName);
    else if (renamed.listAgain)
        RequestListing();
}

void CMainDlg::OnRenameFolder()
{
    if (const std::optional<SelectedRow> row = SelectedItem())
        RenameFolderRow(*row);
}

// Refresh All follows every folder rename, also a cancelled one, so the folder box shows
// renamed subfolders of Favorites and Programs.
void CMainDlg::RenameFolderRow(const SelectedRow& row)
{
    if (!row.sizeText.isEmpty() && !row.isFolder)
        return;
    const int mark = m_fileList->GetSelectionMark();
    {
        const ActivationRefreshPause pause;
        // Refresh All also shows a folder renamed but not safely so.
        if (const RenameResult renamed = AskAndRenameFolder(m_context, row.folder, row.name); renamed.newName)
            ShowNewName(*m_fileList, mark, row.name, *renamed.newName);
    }
    OnRefreshAll();
}

// Refresh All follows every Create Folder, also a cancelled one, so a folder made inside
// Favorites or Programs appears in the folder box.
void CMainDlg::OnCreateFolder()
{
    const QString folder = m_pathText;
    if (folder.isEmpty())
        return;
    {
        const ActivationRefreshPause pause;
        if (AskAndCreateFolder(m_context, folder))
            RequestListing();
    }
    OnRefreshAll();
}

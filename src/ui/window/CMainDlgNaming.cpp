// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands: renaming items and creating folders.

#include "ui/window/CMainDlg.h"

#include "base/ActivationRefreshPause.h"
#include "base/OperationOutcome.h"
#include "fileops/CreateFolder.h"
#include "fileops/RenameItem.h"
#include "ui/controls/CFileListCtrl.h"

#include <optional>

void CMainDlg::OnRenameItem()
{
    const std::optional<SelectedRow> row = SelectedItem();
    if (!row)
        return;
    if (row->isFolder)
        return RenameFolderRow(*row);
    const int mark = m_fileList->GetSelectionMark();
    const ActivationRefreshPause pause;
    Follow(AskAndRenameFile(m_context, row->folder, row->name), mark);
}

void CMainDlg::OnRenameFolder()
{
    if (const std::optional<SelectedRow> row = SelectedItem())
        RenameFolderRow(*row);
}

void CMainDlg::RenameFolderRow(const SelectedRow& row)
{
    if (!row.sizeText.isEmpty() && !row.isFolder)
        return;
    const int mark = m_fileList->GetSelectionMark();
    OperationOutcome outcome;
    {
        const ActivationRefreshPause pause;
        outcome = AskAndRenameFolder(m_context, row.folder, row.name);
    }
    Follow(outcome, mark);
}

void CMainDlg::OnCreateFolder()
{
    const QString folder = m_pathText;
    if (folder.isEmpty())
        return;
    OperationOutcome outcome;
    {
        const ActivationRefreshPause pause;
        outcome = AskAndCreateFolder(m_context, folder);
    }
    Follow(outcome);
}

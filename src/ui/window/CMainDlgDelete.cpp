// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands: deleting files and folders.

#include "ui/window/CMainDlg.h"

#include "base/ActivationRefreshPause.h"
#include "base/OperationOutcome.h"
#include "fileops/DeleteItem.h"

#include <optional>

void CMainDlg::OnDeleteItem()
{
    const std::optional<SelectedRow> row = SelectedItem();
    if (!row)
        return;
    if (row->isFolder)
        return OnDeleteFolder();
    const ActivationRefreshPause pause;
    Follow(DeleteFileItem(m_context, row->fullPath, row->name));
}

void CMainDlg::OnDeleteFolder()
{
    const std::optional<SelectedRow> row = SelectedItem();
    if (!row || (!row->sizeText.isEmpty() && !row->isFolder))
        return;
    OperationOutcome outcome;
    {
        const ActivationRefreshPause pause;
        outcome = DeleteFolderItem(m_context, row->fullPath, row->name);
    }
    Follow(outcome);
}

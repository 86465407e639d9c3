// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands: deleting files and folders.

#include "ui/window/CMainDlg.h"

#include "base/ActivationRefreshPause.h"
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
    if (DeleteFileItem(m_context, row->fullPath, row->name) == ItemDeleted::Yes)
        RequestListing();
}

void CMainDlg::OnDeleteFolder()
{
    const std::optional<SelectedRow> row = SelectedItem();
    if (!row || (!row->sizeText.isEmpty() && !row->isFolder))
        return;
    {
        const ActivationRefreshPause pause;
        if (DeleteFolderItem(m_context, row->fullPath, row->name) == ItemDeleted::Yes)
            RequestListing();
    }
    // In every case: a folder may have gone from the catalogue.
    OnRefreshAll();
}

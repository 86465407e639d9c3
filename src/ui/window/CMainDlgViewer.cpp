// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands: Quick View.

#include "ui/window/CMainDlg.h"

#include "base/ActivationRefreshPause.h"
#include "platform/OwnerActivation.h"
#include "ui/dialogs/CQuickViewDlg.h"

#include <optional>

void CMainDlg::OnQuickView()
{
    const std::optional<SelectedRow> row = SelectedItem();
    if (!row || row->isFolder)
        return;
    const ActivationRefreshPause pause;
    CQuickViewDlg dialog(m_services, this);
    dialog.m_path = row->fullPath;
    ExecOverOwner(dialog);
}

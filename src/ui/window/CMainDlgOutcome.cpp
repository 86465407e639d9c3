// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's one answer to every operation's outcome.

#include "ui/window/CMainDlg.h"

#include "base/OperationOutcome.h"
#include "ui/controls/CFileListCtrl.h"

void CMainDlg::Follow(const OperationOutcome& outcome, int itemRow)
{
    // The renamed item's row takes its new name where it stands, unless a listing has replaced
    // the rows meanwhile.
    if (outcome.renamed && m_fileList->GetItemText(itemRow, 0) == outcome.renamed->oldName)
        m_fileList->SetItemText(itemRow, 0, outcome.renamed->newName);
    switch (outcome.next) {
    case NextStep::Nothing:
        break;
    case NextStep::ListAgain:
        RequestListing();
        break;
    case NextStep::RefreshAll:
        OnRefreshAll();
        break;
    case NextStep::ListAgainThenRefreshAll:
        RequestListing();
        OnRefreshAll();
        break;
    }
}

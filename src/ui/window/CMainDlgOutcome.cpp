// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's one answer to every operation's outcome.

#include "ui/window/CMainDlg.h"

#include "base/OperationOutcome.h"

void CMainDlg::Follow(const OperationOutcome& outcome)
{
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

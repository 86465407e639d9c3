// The main window's commands: Quick View.

#include "ui/CMainDlg.h"

// Filled by the Quick View operation.
void CMainDlg::OnQuickView() {}

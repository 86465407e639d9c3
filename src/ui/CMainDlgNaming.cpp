// The main window's commands: renaming items and creating folders.

#include "ui/CMainDlg.h"

// Filled by the rename operation.
void CMainDlg::OnRenameItem() {}

// Filled by the folder rename operation.
void CMainDlg::OnRenameFolder() {}

// Filled by the create-folder operation.
void CMainDlg::OnCreateFolder() {}

// The main window's commands: deleting files and folders.

#include "ui/CMainDlg.h"

// Filled by the delete operation.
void CMainDlg::OnDeleteItem() {}

// Filled by the folder delete operation.
void CMainDlg::OnDeleteFolder() {}

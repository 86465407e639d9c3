// The main window's commands: copying and moving files, the clipboard and shortcuts.

#include "ui/CMainDlg.h"

// Filled by the add-file-from operation.
void CMainDlg::OnAddFileFrom() {}

// Filled by the move-file-from operation.
void CMainDlg::OnMoveFileFrom() {}

// Filled by the copy-file-to operation.
void CMainDlg::OnCopyFileTo() {}

// Filled by the move-file-to operation.
void CMainDlg::OnMoveFileTo() {}

// Filled by the clipboard's cut operation.
void CMainDlg::OnCutFile() {}

// Filled by the clipboard's copy operation.
void CMainDlg::OnCopyFile() {}

// Filled by the clipboard's paste operation.
void CMainDlg::OnPasteFile() {}

// Filled by the paste-as-shortcut operation.
void CMainDlg::OnPasteAsShortcut() {}

// Filled by the create-shortcut operation.
void CMainDlg::OnCreateShortcut() {}

// The commands whose operations live in the feature rooms. Each handler stays empty until its
// operation is built; the menus already reach it.

#include "ui/CMainDlg.h"

// Filled by the explore-path operation.
void CMainDlg::OnExplorePath() {}

// Filled by the create-folder operation.
void CMainDlg::OnCreateFolder() {}

// Filled by the create-shortcut operation.
void CMainDlg::OnCreateShortcut() {}

// Filled by the Quick View operation.
void CMainDlg::OnQuickView() {}

// Filled by the open-with operation.
void CMainDlg::OnOpenWith() {}

// Filled by the open-with-browser operation.
void CMainDlg::OnOpenWithIE() {}

// Filled by the open-with-media-player operation.
void CMainDlg::OnOpenWithWMP() {}

// Filled by the open-with-word-processor operation.
void CMainDlg::OnOpenWithWord() {}

// Filled by the delete operation.
void CMainDlg::OnDeleteItem() {}

// Filled by the folder delete operation.
void CMainDlg::OnDeleteFolder() {}

// Filled by the rename operation.
void CMainDlg::OnRenameItem() {}

// Filled by the folder rename operation.
void CMainDlg::OnRenameFolder() {}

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

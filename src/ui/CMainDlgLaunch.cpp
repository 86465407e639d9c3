// The main window's commands: opening items with other programs and exploring the current folder.

#include "ui/CMainDlg.h"

// Filled by the explore-path operation.
void CMainDlg::OnExplorePath() {}

// Filled by the open-with operation.
void CMainDlg::OnOpenWith() {}

// Filled by the open-with-browser operation.
void CMainDlg::OnOpenWithIE() {}

// Filled by the open-with-media-player operation.
void CMainDlg::OnOpenWithWMP() {}

// Filled by the open-with-word-processor operation.
void CMainDlg::OnOpenWithWord() {}

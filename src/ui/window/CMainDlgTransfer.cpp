// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands: copying and moving files, the clipboard and shortcuts.

#include "ui/window/CMainDlg.h"

#include "transfer/CopyAndMove.h"
#include "transfer/PasteFile.h"
#include "transfer/Shortcuts.h"
#include "ui/controls/CFileListCtrl.h"

#include <optional>

void CMainDlg::OnAddFileFrom()
{
    Follow(AddFileFrom(m_context, m_pathText));
}

void CMainDlg::OnMoveFileFrom()
{
    Follow(MoveFileFrom(m_context, m_pathText));
}

void CMainDlg::OnCopyFileTo()
{
    const std::optional<SelectedRow> row = SelectedItem();
    if (!row || row->isFolder)
        return;
    CopyFileTo(m_context, row->folder, row->name);
}

void CMainDlg::OnMoveFileTo()
{
    const std::optional<SelectedRow> row = SelectedItem();
    if (!row || row->isFolder)
        return;
    Follow(MoveFileTo(m_context, row->folder, row->name));
}

void CMainDlg::SetClipboard(int cut)
{
    const std::optional<SelectedRow> row = SelectedItem();
    // Emptied first: a cut or copy that stores nothing leaves the clipboard empty.
    m_fileList->m_clipName.clear();
    m_fileList->m_clipPath.clear();
    m_fileList->m_clipIsCut = 0;
    if (!row || row->isFolder)
        return;
    m_fileList->m_clipName = row->name;
    m_fileList->m_clipPath = row->fullPath;
    m_fileList->m_clipIsCut = cut;
    EnablePasteItems();
}

void CMainDlg::OnCutFile()
{
    SetClipboard(1);
}

void CMainDlg::OnCopyFile()
{
    SetClipboard(0);
}

void CMainDlg::OnPasteFile()
{
    const QString folder = m_pathText;
    if (!m_fileList->ClipboardHoldsFile())
        return;
    const ClipKind kind = m_fileList->m_clipIsCut ? ClipKind::Cut : ClipKind::Copied;
    Follow(PasteFile(m_context, folder, m_fileList->m_clipName, m_fileList->m_clipPath, kind));
}

// The target is never moved or deleted, whatever the cut flag, and the clipboard stays.
void CMainDlg::OnPasteAsShortcut()
{
    const QString folder = m_pathText;
    if (!m_fileList->ClipboardHoldsFile())
        return;
    Follow(PasteAsShortcut(m_context, folder, m_fileList->m_clipPath));
}

void CMainDlg::OnCreateShortcut()
{
    const QString folder = m_pathText;
    if (folder.isEmpty())
        return;
    Follow(CreateShortcutIn(m_context, folder));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands: opening items with other programs and exploring the current folder.

#include "base/OperationContext.h"
#include "launch/OpenWith.h"
#include "platform/IShell.h"
#include "ui/window/CMainDlg.h"

#include <optional>

namespace {

const QString kFileUrlPrefix = QStringLiteral("file://");

// The browser, media player and word processor take file rows only; a folder, or a row
// without a size text, is never handed to them.
void OpenFileRowWith(const OperationContext& context, const std::optional<SelectedRow>& row,
                     const QString& program, const QString& prefix)
{
    if (!row || row->sizeText.isEmpty() || row->isFolder)
        return;
    OpenSelectedWith(context, row->fullPath, program, prefix);
}

}  // namespace

void CMainDlg::OnExplorePath()
{
    ExplorePath(m_context, m_pathText);
}

void CMainDlg::OnOpenWith()
{
    const std::optional<SelectedRow> row = SelectedItem();
    if (!row)
        return;
    // A folder row too: the program gets the folder's path, without a trailing backslash.
    OpenWithChosenProgram(m_context, row->fullPath);
}

void CMainDlg::OnOpenWithIE()
{
    OpenFileRowWith(m_context, SelectedItem(), DevicePrograms::kBrowser, kFileUrlPrefix);
}

void CMainDlg::OnOpenWithWMP()
{
    OpenFileRowWith(m_context, SelectedItem(), DevicePrograms::kMediaPlayer, QString());
}

void CMainDlg::OnOpenWithWord()
{
    OpenFileRowWith(m_context, SelectedItem(), DevicePrograms::kWordProcessor, QString());
}

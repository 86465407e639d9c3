// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's command surface: the menu bar, the dispatch of every command id, the
// menu states, Hide Folders and opening the selected row.

#include "ui/window/CMainDlg.h"

#include "base/Globals.h"
#include "platform/IShell.h"
#include "ui/window/ActivationRequest.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/menus/CommandDispatch.h"
#include "ui/menus/MenuBarAccess.h"
#include "ui/menus/MenuBarKey.h"
#include "ui/menus/MenuBarTable.h"
#include "ui/menus/MenuBuilder.h"
#include "ui/menus/PopupBounds.h"
#include "ui/window/SelectedRow.h"

#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>

void CMainDlg::CreateMenuBar()
{
    m_menuBar = BuildMenuBar(MenuBar129(), [this](int id) { OnCommand(id); }, this);
    m_menuBar->setAccessibleName(QCoreApplication::translate("MainWindow", "Menu bar"));
    // Below the client area, which keeps the rest of the window for the controls.
    layout()->addWidget(m_menuBar);
    m_menuBar->show();
    for (QAction* dropDown : m_menuBar->actions()) {
        if (QMenu* menu = dropDown->menu())
            KeepMenuInsideWindow(*menu, *m_menuBar, MenuOpening::AboveBar);
    }
    m_menuBarAccess = std::make_unique<MenuBarAccess>(*m_menuBar);
    OpenMenuBarOnF10(*m_menuBar, *this);
}

void CMainDlg::OnCommand(int id)
{
    if (IsContextCommandId(id)) {
        OnContextCommand(id);
        return;
    }
    if (const std::optional<Command> command = CommandForId(id))
        RunCommand(*command);
}

void CMainDlg::OnContextCommand(int id)
{
    if (!IsContextCommandId(id))
        return;
    if (const std::optional<Command> command = CommandForId(id))
        RunCommand(*command);
}

void CMainDlg::RunCommand(Command command)
{
    (this->*kCommandHandlers[static_cast<std::size_t>(command)].run)();
}

void CMainDlg::OnHideFolders()
{
    const FoldersHidden before = g_hideFolders ? FoldersHidden::Yes : FoldersHidden::No;
    const FolderListed listed = m_fileList->m_folderListed ? FolderListed::Yes : FolderListed::No;
    ApplyHideFoldersToggle(*m_menuBarAccess, before, listed);
    g_hideFolders = before == FoldersHidden::Yes ? 0 : 1;
    m_fileList->m_foldersHidden = g_hideFolders;
    RequestListing();
}

// On the UI thread, where the rows and the clipboard are written, so what it reads is whole.
void CMainDlg::UpdateMenuStates(ListingShown listingShown)
{
    MenuStateInputs inputs;
    inputs.listingShown = listingShown;
    inputs.rows = ScanRows(m_fileList->GetItemCount(),
                           [this](qsizetype row) { return m_fileList->GetItemText(static_cast<int>(row), 1); });
    inputs.clipboardHoldsFile = m_fileList->ClipboardHoldsFile();
    inputs.foldersHidden = g_hideFolders != 0;
    ApplyMenuStates(*m_menuBarAccess, inputs);
}

std::optional<SelectedRow> CMainDlg::SelectedItem() const
{
    return ReadSelectedRow(*m_fileList, m_pathText);
}

void CMainDlg::EnablePasteItems()
{
    ::EnablePasteItems(*m_menuBarAccess);
}

void CMainDlg::ActivateSelectedItem()
{
    const std::optional<SelectedRow> row = SelectedItem();
    if (!row)
        return;
    const std::optional<ShellRequest> request = ActivationRequest(*row);
    if (!request)
        return;
    // The shell tells the person itself when it cannot open the item.
    static_cast<void>(m_services.shell.Execute(*request));
}

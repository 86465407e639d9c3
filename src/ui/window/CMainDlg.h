// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/OperationContext.h"
#include "platform/PlatformServices.h"
#include "ui/menus/CommandTable.h"
#include "ui/menus/MenuStates.h"
#include "ui/window/SelectedRow.h"
#include "ui/window/WorkProtocol.h"

#include <QDialog>
#include <QIcon>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class CFileListCtrl;
class MenuBarAccess;
class QComboBox;
class QLineEdit;
class QMenuBar;
struct OperationOutcome;

// The program's only top-level window: the folder box, the path box and the file list, laid
// out for the device's screen. It is run modally for the whole life of the program.
class CMainDlg : public QDialog {
    Q_OBJECT

public:
    explicit CMainDlg(const PlatformServices& services, QWidget* parent = nullptr);
    ~CMainDlg() override;

    // Folder path whose folder-box entry is chosen once the box has been (re)filled; the
    // application sets the start path here before the window runs.
    QString m_pendingPath;

    void OnAbout();
    // Lists the folder box's selection on a worker, unless background work is in progress.
    // UI thread only.
    void RequestListing();
    // Rebuilds the catalogue on a worker and chooses the entry shown now again (or one picked
    // while it works). UI thread only.
    void OnRefreshAll();

    // The menu side of the window, UI thread only and once the window has been shown (the
    // bar is built then). A listing run calls UpdateMenuStates inside its UI requests.
    void OnContextCommand(int id);
    void OnHideFolders();
    void UpdateMenuStates(ListingShown listingShown);
    void EnablePasteItems();
    // Opens the selected row through the shell: a folder in the file explorer, a file with
    // its associated program. Nothing without a selected row or a path.
    void ActivateSelectedItem();
    // The row an item command works on (with its full path), or none.
    std::optional<SelectedRow> SelectedItem() const;

    void OnExplorePath();
    void OnCreateFolder();
    void OnCreateShortcut();
    void OnQuickView();
    void OnOpenWith();
    void OnOpenWithIE();
    void OnOpenWithWMP();
    void OnOpenWithWord();
    void OnDeleteItem();
    void OnDeleteFolder();
    void OnRenameItem();
    void OnRenameFolder();
    void OnAddFileFrom();
    void OnMoveFileFrom();
    void OnCopyFileTo();
    void OnMoveFileTo();
    // Empties the clipboard, then puts the selected file row on it; cut is 1 or 0.
    void SetClipboard(int cut);
    void OnCutFile();
    void OnCopyFile();
    void OnPasteFile();
    void OnPasteAsShortcut();

    QComboBox& FolderBox() const { return *m_folderBox; }
    QLineEdit& PathBox() const { return *m_pathEdit; }
    CFileListCtrl& FileList() const { return *m_fileList; }
    QWidget& ClientArea() const { return *m_clientArea; }
    double WidthFactor() const { return m_widthFactor; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void DoDataExchange();
    void OnInitDialog();
    void AdjustWindowPosition();
    void CentreWindow();
    void SaveControlRects();
    void LayoutControls();
    void OnSize();
    void OnActivate();
    void OnDestroy();
    void CreateMenuBar();
    // Every command id of the bar and of the list's menu arrives here.
    void OnCommand(int id);
    void RunCommand(Command command);

    void FillFolderBox();
    void SelectPendingEntry();
    void RunListing();
    void RefreshAll();
    void FinishRebuild();
    void ReleaseWork();
    void StartNext(WorkProtocol::Next next);
    bool OnUiThread(const std::function<void()>& request);
    void MeasureScreen();
    QRect RectOnScreen(const QWidget& control) const;
    void RenameFolderRow(const SelectedRow& row);
    // Does what an operation's outcome says the window does next. itemRow is the row the
    // operation's item stood on when the command began, where a renamed item shows its new name.
    void Follow(const OperationOutcome& outcome, int itemRow = -1);

    // The path box shows the folder for a person (VisibleText); the folder itself, which the
    // commands join names to, is kept here.
    void SetPathBox(const QString& folder);

    QLineEdit* m_pathEdit = nullptr;
    QString m_pathText;
    QComboBox* m_folderBox = nullptr;
    CFileListCtrl* m_fileList = nullptr;
    QRect m_listRect;
    QRect m_pathRect;
    QRect m_folderRect;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int m_currentEntry = -1;
    double m_widthFactor = 1.0;
    QString m_pendingFolderName;
    QIcon m_hIcon;

    const PlatformServices m_services;
    // Handed to every operation a command calls.
    const OperationContext m_context;
    QWidget* m_clientArea = nullptr;
    QMenuBar* m_menuBar = nullptr;
    std::unique_ptr<MenuBarAccess> m_menuBarAccess;
    bool m_initialised = false;
    bool m_activatedOnce = false;
    WorkProtocol m_work;
};

// The handler each command runs, one row per command in Command's order.
struct CommandHandler {
    Command command;
    void (CMainDlg::*run)();
};

// clang-format off
inline constexpr std::array<CommandHandler, kCommandCount> kCommandHandlers{{
    {Command::ExplorePath,     &CMainDlg::OnExplorePath},
    {Command::HideFolders,     &CMainDlg::OnHideFolders},
    {Command::CreateFolder,    &CMainDlg::OnCreateFolder},
    {Command::RefreshAll,      &CMainDlg::OnRefreshAll},
    {Command::RefreshFileList, &CMainDlg::RequestListing},
    {Command::About,           &CMainDlg::OnAbout},
    {Command::CreateShortcut,  &CMainDlg::OnCreateShortcut},
    {Command::QuickView,       &CMainDlg::OnQuickView},
    {Command::OpenWith,        &CMainDlg::OnOpenWith},
    {Command::OpenWithIE,      &CMainDlg::OnOpenWithIE},
    {Command::OpenWithWMP,     &CMainDlg::OnOpenWithWMP},
    {Command::OpenWithWord,    &CMainDlg::OnOpenWithWord},
    {Command::DeleteItem,      &CMainDlg::OnDeleteItem},
    {Command::RenameItem,      &CMainDlg::OnRenameItem},
    {Command::AddFileFrom,     &CMainDlg::OnAddFileFrom},
    {Command::MoveFileFrom,    &CMainDlg::OnMoveFileFrom},
    {Command::CopyFileTo,      &CMainDlg::OnCopyFileTo},
    {Command::MoveFileTo,      &CMainDlg::OnMoveFileTo},
    {Command::CutFile,         &CMainDlg::OnCutFile},
    {Command::CopyFile,        &CMainDlg::OnCopyFile},
    {Command::PasteFile,       &CMainDlg::OnPasteFile},
    {Command::PasteAsShortcut, &CMainDlg::OnPasteAsShortcut},
    {Command::Exit,            &CMainDlg::reject},
    {Command::DeleteFolder,    &CMainDlg::OnDeleteFolder},
    {Command::RenameFolder,    &CMainDlg::OnRenameFolder},
}};
// clang-format on

static_assert(FollowsCommandOrder(kCommandHandlers), "each command needs its handler, in Command's order");

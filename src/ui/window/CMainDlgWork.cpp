// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's background work: filling the folder box, Refresh All and listing runs.
// Workers change the controls and the shared lists only through requests run on the UI
// thread; the work protocol (m_work) keeps listing runs and catalogue rebuilds from ever
// overlapping. Closing the window asks the workers to stop: they read no further entry, and
// one that finds its requests refused touches nothing of the window again.

#include "ui/window/CMainDlg.h"

#include "base/Globals.h"
#include "base/Questions.h"
#include "catalog/BuildFolderCatalog.h"
#include "catalog/CatalogLists.h"
#include "listing/OrderRows.h"
#include "listing/ScanFolder.h"
#include "platform/IMessageBox.h"
#include "platform/ISoftKeyboard.h"
#include "platform/IThreading.h"
#include "platform/IWaitCursor.h"
#include "platform/NoCase.h"
#include "platform/VisibleText.h"
#include "ui/controls/CFileListCtrl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalBlocker>

#include <atomic>
#include <functional>
#include <stop_token>
#include <utility>

namespace {

// What the start of a listing run found in the folder box.
struct ListingStart {
    bool listEntry = false;
    QString path;
    QString displayName;
};

}  // namespace

bool CMainDlg::OnUiThread(const std::function<void()>& request)
{
    return m_services.threading.RunOnUiThread(request);
}

// Called with the claim held, on the UI thread; afterwards the next waiting work may start.
void CMainDlg::ReleaseWork()
{
    StartNext(m_work.Release());
}

void CMainDlg::StartNext(WorkProtocol::Next next)
{
    switch (next) {
    case WorkProtocol::Next::Listing:
        RequestListing();
        break;
    case WorkProtocol::Next::RefreshAll:
        OnRefreshAll();
        break;
    case WorkProtocol::Next::Nothing:
        break;
    }
}

void CMainDlg::SetPathBox(const QString& folder)
{
    m_pathText = folder;
    m_pathEdit->setText(VisibleText(folder));
}

void CMainDlg::FillFolderBox()
{
    const bool cleared = OnUiThread([this] {
        const QSignalBlocker quiet(m_folderBox);
        m_folderBox->clear();
        m_fileList->DeleteAllItems();
        SetPathBox(QString());
        // An entry chosen before the refill is gone with it.
        m_work.WaitingListingServed();
    });
    if (!cleared)
        return;

    // Built apart and handed over in the last request, so that a worker left behind at
    // shutdown never writes the process-wide lists.
    QStringList paths;
    QStringList names;
    QStringList subfolderPaths;
    CatalogLists catalog{paths, names, subfolderPaths};
    const std::stop_token stop = m_services.threading.WorkStopToken();
    BuildFolderCatalog(m_context, catalog, stop);
    if (stop.stop_requested())
        return;

    OnUiThread([this, &paths, &names, &subfolderPaths] {
        g_folderPaths = std::move(paths);
        g_folderNames = std::move(names);
        g_subfolderPaths = std::move(subfolderPaths);
        if (g_folderPaths.size() != g_folderNames.size()) {
            TellFailure(m_services.messageBox, QCoreApplication::translate("Message", "Unable to load folder list!"));
            return;
        }
        const QSignalBlocker quiet(m_folderBox);
        for (const QString& name : g_folderNames)
            m_folderBox->addItem(VisibleText(name));
        m_folderBox->setCurrentIndex(-1);
    });
}

void CMainDlg::SelectPendingEntry()
{
    if (m_pendingPath.isEmpty())
        return;
    const qsizetype entries = g_folderPaths.size();
    if (entries > 0 && m_folderBox->count() == entries && g_folderNames.size() == entries) {
        for (int i = 0; i < entries; ++i) {
            if (!NoCase::Equal(m_pendingPath, g_folderPaths.at(i)))
                continue;
            if (!m_pendingFolderName.isEmpty() &&
                !NoCase::Equal(m_pendingFolderName, g_folderNames.at(i)))
                continue;
            {
                const QSignalBlocker quiet(m_folderBox);
                m_folderBox->setCurrentIndex(i);
            }
            SetPathBox(m_pendingPath);
            RequestListing();
            break;
        }
    }
    m_pendingPath.clear();
    m_pendingFolderName.clear();
}

void CMainDlg::RequestListing()
{
    const int selection = m_folderBox->currentIndex();
    if (m_work.TryClaim()) {
        m_services.threading.StartWorker([this] { RunListing(); });
        return;
    }
    // Dropped. While a run fills the list, the box goes back to the entry being listed.
    if (g_listingBusy) {
        if (selection != m_currentEntry && selection >= 0 && m_currentEntry >= 0) {
            const QSignalBlocker quiet(m_folderBox);
            m_folderBox->setCurrentIndex(m_currentEntry);
        }
        return;
    }
    // A rebuild, or a run that has yet to read the box, holds the claim. The rebuild chooses
    // this later pick in place of the entry it was asked with; a rebuild that ends without
    // choosing an entry must not leave it unlisted either.
    if (m_work.IsRebuilding() && selection >= 0 && selection < g_folderPaths.size() &&
        selection < g_folderNames.size()) {
        m_pendingPath = g_folderPaths.at(selection);
        m_pendingFolderName = g_folderNames.at(selection);
    }
    m_work.ListingAsked();
}

void CMainDlg::RunListing()
{
    // The start is one request, so from the UI thread's side the run either has not begun
    // (and will list whatever is selected) or is already marked busy.
    ListingStart start;
    const bool started = OnUiThread([this, &start] {
        // This run lists whatever is chosen now, so a listing asked for meanwhile is done.
        m_work.WaitingListingServed();
        const int selection = m_folderBox->currentIndex();
        if (selection < 0 || selection >= g_folderPaths.size() ||
            selection >= g_folderNames.size()) {
            m_services.softKeyboard.Lower();
            g_refreshOnActivate = 1;
            g_listingBusy = 0;
            ReleaseWork();
            return;
        }
        m_currentEntry = selection;
        m_fileList->DeleteAllItems();
        g_rowNames.clear();
        g_rowSizes.clear();
        start.path = g_folderPaths.at(selection);
        start.displayName = g_folderNames.at(selection);
        SetPathBox(start.path);
        if (start.path.isEmpty()) {
            UpdateMenuStates(ListingShown::No);
            m_fileList->m_folderListed = 0;
            ReleaseWork();
            return;
        }
        g_refreshOnActivate = 0;
        g_listingBusy = 1;
        start.listEntry = true;
    });
    // Refused: the window is going, and its end sets the claim and the flags right.
    if (!started || !start.listEntry)
        return;

    IWaitCursor& waitCursor = m_services.waitCursor;
    waitCursor.Show();
    const std::stop_token stop = m_services.threading.WorkStopToken();
    const FolderRows folderRows = g_hideFolders ? FolderRows::Hide : FolderRows::Show;
    // The rows reach the process-wide buffers in the last request, as the catalogue does.
    QStringList names;
    QStringList sizes;
    RowBuffers rows{names, sizes};
    CollectEntryRows(m_services.fileSystem, start.path, start.displayName, folderRows, rows, stop);
    if (stop.stop_requested()) {
        waitCursor.Hide();
        return;
    }
    RowOrder order = OrderOfRows(names, sizes, folderRows);

    const bool finished = OnUiThread([this, &order, &names, &sizes] {
        g_rowNames = std::move(names);
        g_rowSizes = std::move(sizes);
        // The list shares the buffers' strings and keeps only the order of its own.
        m_fileList->InsertItems(g_rowNames, g_rowSizes, std::move(order));
        m_fileList->m_folderListed = 1;
        UpdateMenuStates(ListingShown::Yes);
        m_services.waitCursor.Hide();
        m_services.softKeyboard.Lower();
        g_refreshOnActivate = 1;
        g_listingBusy = 0;
        ReleaseWork();
    });
    if (!finished)
        waitCursor.Hide();
}

void CMainDlg::OnRefreshAll()
{
    if (!m_work.TryClaim()) {
        m_work.RefreshAllAsked();
        return;
    }
    // Read in the same UI step that claims the work: the entry shown now is the one chosen
    // again, whatever is picked while the worker gets going.
    m_pendingPath = m_pathText;
    m_pendingFolderName = g_folderNames.value(m_folderBox->currentIndex());
    if (m_pendingPath.isEmpty() || m_pendingFolderName.isEmpty()) {
        ReleaseWork();
        return;
    }
    m_work.RebuildStarted();
    m_services.threading.StartWorker([this] { RefreshAll(); });
}

void CMainDlg::RefreshAll()
{
    IWaitCursor& waitCursor = m_services.waitCursor;
    waitCursor.Show();
    FillFolderBox();
    OnUiThread([this] { FinishRebuild(); });
    waitCursor.Hide();
}

// The rebuild's last step, on the UI thread: the claim passes to the listing run that
// choosing the entry again starts.
void CMainDlg::FinishRebuild()
{
    m_work.RebuildFinished();
    SelectPendingEntry();
    // An entry picked while the rebuild held the claim had its listing dropped; list it now.
    if (!m_work.IsHeld() && m_folderBox->currentIndex() >= 0)
        RequestListing();
    StartNext(m_work.NextWaiting());
}

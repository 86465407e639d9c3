// The main window's background work: filling the folder box, Refresh All and listing runs.
// Workers change the controls only through requests run on the UI thread, and one claim
// (m_work) keeps listing runs and catalogue rebuilds from ever overlapping.

#include "ui/CMainDlg.h"

#include "app/Globals.h"
#include "catalog/BuildFolderCatalog.h"
#include "catalog/CatalogLists.h"
#include "listing/OrderRows.h"
#include "listing/ScanFolder.h"
#include "platform/IMessageBox.h"
#include "platform/ISoftKeyboard.h"
#include "platform/IThreading.h"
#include "platform/IWaitCursor.h"
#include "platform/NoCase.h"
#include "ui/CFileListCtrl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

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
    m_work.Release();
    if (m_listingWaiting) {
        m_listingWaiting = false;
        RequestListing();
    }
    StartWaitingRefresh();
}

void CMainDlg::StartWaitingRefresh()
{
    if (m_refreshAllWaiting && !m_work.IsHeld()) {
        m_refreshAllWaiting = false;
        OnRefreshAll();
    }
}

void CMainDlg::FillFolderBox()
{
    const bool cleared = OnUiThread([this] {
        const QSignalBlocker quiet(m_folderBox);
        m_folderBox->clear();
        m_fileList->DeleteAllItems();
        m_pathEdit->clear();
        // An entry chosen before the refill is gone with it.
        m_listingWaiting = false;
    });
    if (!cleared)
        return;

    CatalogLists catalog{g_folderPaths, g_folderNames, g_subfolderPaths};
    BuildFolderCatalog(m_services.fileSystem, m_services.specialFolders, m_services.waitCursor,
                       catalog);

    OnUiThread([this] {
        if (g_folderPaths.size() != g_folderNames.size()) {
            MessageRequest failure;
            failure.caption = QString::fromUtf8(kApplicationTitle);
            failure.text = QStringLiteral("Unable to load folder list!");
            m_services.messageBox.Show(failure);
            return;
        }
        const QSignalBlocker quiet(m_folderBox);
        m_folderBox->addItems(g_folderNames);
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
            m_pathEdit->setText(m_pendingPath);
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
    // A rebuild, or a run that has yet to read the box, holds the claim; a rebuild that ends
    // without choosing an entry must not leave this choice unlisted.
    m_listingWaiting = true;
}

void CMainDlg::RunListing()
{
    // The start is one request, so from the UI thread's side the run either has not begun
    // (and will list whatever is selected) or is already marked busy.
    ListingStart start;
    const bool started = OnUiThread([this, &start] {
        // This run lists whatever is chosen now, so a listing asked for meanwhile is done.
        m_listingWaiting = false;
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
        m_pathEdit->setText(start.path);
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
    if (!started) {
        m_work.Release();
        return;
    }
    if (!start.listEntry)
        return;

    m_services.waitCursor.Show();
    const FolderRows folderRows = g_hideFolders ? FolderRows::Hide : FolderRows::Show;
    RowBuffers rows{g_rowNames, g_rowSizes};
    CollectEntryRows(m_services.fileSystem, start.path, start.displayName, folderRows, rows);
    RowOrder order = OrderOfRows(g_rowNames, g_rowSizes, folderRows);

    const bool finished = OnUiThread([this, &order] {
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
    if (!finished) {
        m_services.waitCursor.Hide();
        m_work.Release();
    }
}

void CMainDlg::OnRefreshAll()
{
    if (!m_work.TryClaim()) {
        m_refreshAllWaiting = true;
        return;
    }
    m_services.threading.StartWorker([this] { RefreshAll(); });
}

void CMainDlg::RefreshAll()
{
    bool rebuild = false;
    const bool read = OnUiThread([this, &rebuild] {
        m_pendingPath = m_pathEdit->text();
        m_pendingFolderName = m_folderBox->currentText();
        rebuild = !m_pendingPath.isEmpty() && !m_pendingFolderName.isEmpty();
        if (!rebuild)
            ReleaseWork();
    });
    if (!read) {
        m_work.Release();
        return;
    }
    if (!rebuild)
        return;

    m_services.waitCursor.Show();
    FillFolderBox();
    if (!OnUiThread([this] { FinishRebuild(); }))
        m_work.Release();
    m_services.waitCursor.Hide();
}

// The rebuild's last step, on the UI thread: the claim passes to the listing run that
// choosing the entry again starts.
void CMainDlg::FinishRebuild()
{
    m_work.Release();
    SelectPendingEntry();
    // An entry picked while the rebuild held the claim had its listing dropped; list it now.
    if (!m_work.IsHeld() && m_folderBox->currentIndex() >= 0)
        RequestListing();
    StartWaitingRefresh();
}

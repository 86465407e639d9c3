// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"
#include "base/Globals.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <atomic>
#include <memory>

// Listing runs and Refresh All as the window starts them, on real worker threads.
class TestListingRuns : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CMainDlg> OpenWindow(const QString& startPath = {})
    {
        auto window = std::make_unique<CMainDlg>(m_rig->Services());
        window->m_pendingPath = startPath;
        window->show();
        return window;
    }

    static QStringList Column(const CFileListCtrl& list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts.append(list.GetItemText(row, column));
        return texts;
    }

    // Picks an entry as a person would; the box's own change signal starts the run.
    static void Choose(CMainDlg& window, const QString& displayName)
    {
        const int index = window.FolderBox().findText(displayName);
        QVERIFY2(index >= 0, qPrintable(displayName));
        window.FolderBox().setCurrentIndex(index);
    }

    static bool Listed(const CMainDlg& window, const QStringList& names)
    {
        return window.FileList().m_folderListed == 1 && g_listingBusy == 0 &&
               Column(window.FileList(), 0) == names;
    }

    static void SendActivation(CMainDlg& window)
    {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window, &activate);
    }

private slots:
    void init()
    {
        OPEN_STOCK_RIG(m_rig);
    }
    void cleanup()
    {
        m_rig->waitCursor.Release();
        m_rig.reset();
    }

    void withoutStartPathNothingIsChosen()
    {
        auto window = OpenWindow(QStringLiteral("\\nowhere\\"));
        QCOMPARE(window->FolderBox().count(), g_folderNames.size());
        QCOMPARE(window->FolderBox().itemText(0), QStringLiteral("Startup"));
        QCOMPARE(window->FolderBox().currentIndex(), -1);
        QCOMPARE(window->FileList().GetItemCount(), 0);
        QVERIFY(window->PathBox().text().isEmpty());
        QVERIFY(window->m_pendingPath.isEmpty());
        QCOMPARE(g_refreshOnActivate.load(), 1);
        // Only the re-listing of turning Hide Folders on, which finds nothing chosen.
        QCOMPARE(m_rig->threading.workersStarted.load(), 1);
    }

    void startPathMatchingSeveralEntriesChoosesTheFirst()
    {
        QVERIFY(m_rig->MakeFile(QStringLiteral("\\Windows\\chime.wav"), 10));
        QVERIFY(m_rig->MakeFile(QStringLiteral("\\Windows\\photo.jpg"), 10));
        auto window = OpenWindow(QStringLiteral("\\windows\\"));

        QCOMPARE(window->FolderBox().currentText(), QStringLiteral("Sounds/Tones"));
        QTRY_VERIFY(Listed(*window, {QStringLiteral("chime.wav")}));
        QCOMPARE(window->PathBox().text(), QStringLiteral("\\Windows\\"));
        QCOMPARE(window->FileList().GetItemText(0, 1), QStringLiteral("10 Bytes"));
        QCOMPARE(g_refreshOnActivate.load(), 1);
        QCOMPARE(m_rig->waitCursor.Depth(), 0);
        QVERIFY(m_rig->softKeyboard.lowered >= 1);
        QCOMPARE(window->FileList().GetSelectionMark(), -1);
    }

    void listingOrderFoldersFirstThenFiles_data()
    {
        QTest::addColumn<int>("hideFolders");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sizes");
        QTest::newRow("folders shown") << 0
            << QStringList{"Sub", "_x.txt", "A.txt", "b.txt"}
            << QStringList{"Folder", "1 Bytes", "2 Bytes", "3 Bytes"};
        QTest::newRow("folders hidden") << 1
            << QStringList{"_x.txt", "A.txt", "b.txt"}
            << QStringList{"1 Bytes", "2 Bytes", "3 Bytes"};
    }
    void listingOrderFoldersFirstThenFiles()
    {
        QFETCH(int, hideFolders);
        QFETCH(QStringList, names);
        QFETCH(QStringList, sizes);
        QVERIFY(m_rig->MakeFile(QStringLiteral("\\Windows\\Fonts\\b.txt"), 3));
        QVERIFY(m_rig->MakeFile(QStringLiteral("\\Windows\\Fonts\\A.txt"), 2));
        QVERIFY(m_rig->MakeFile(QStringLiteral("\\Windows\\Fonts\\_x.txt"), 1));
        QVERIFY(m_rig->MakeFolder(QStringLiteral("\\Windows\\Fonts\\Sub")));
        auto window = OpenWindow();
        if (!hideFolders)
            window->OnHideFolders();
        QCOMPARE(g_hideFolders.load(), hideFolders);

        Choose(*window, QStringLiteral("Fonts"));
        QTRY_VERIFY(Listed(*window, names));
        QCOMPARE(Column(window->FileList(), 1), sizes);
        QCOMPARE(window->PathBox().text(), QStringLiteral("\\Windows\\Fonts\\"));
    }

    void separatorEmptiesTheListAndPath()
    {
        QVERIFY(m_rig->MakeFile(QStringLiteral("\\Windows\\Fonts\\a.ttf"), 1));
        auto window = OpenWindow(QStringLiteral("\\windows\\fonts\\"));
        QTRY_VERIFY(Listed(*window, {QStringLiteral("a.ttf")}));

        Choose(*window, QStringLiteral("-----Windows Folder-----"));
        QTRY_COMPARE(window->FileList().m_folderListed, 0);
        QCOMPARE(window->FileList().GetItemCount(), 0);
        QVERIFY(window->PathBox().text().isEmpty());
        QCOMPARE(g_listingBusy.load(), 0);
        QCOMPARE(g_refreshOnActivate.load(), 1);

        // The claim was given back: the next choice lists again.
        Choose(*window, QStringLiteral("Fonts"));
        QTRY_VERIFY(Listed(*window, {QStringLiteral("a.ttf")}));
    }

    void entryWhoseFolderIsGoneListsNothing()
    {
        auto window = OpenWindow();
        QVERIFY(m_rig->Remove(QStringLiteral("\\Windows\\Fonts")));
        Choose(*window, QStringLiteral("Fonts"));
        QTRY_VERIFY(Listed(*window, {}));
        QCOMPARE(window->PathBox().text(), QStringLiteral("\\Windows\\Fonts\\"));
        QCOMPARE(g_refreshOnActivate.load(), 1);
    }

    void choiceDuringARunPutsTheBoxBack()
    {
        QVERIFY(m_rig->MakeFile(QStringLiteral("\\Windows\\Fonts\\a.ttf"), 1));
        QVERIFY(m_rig->MakeFile(QStringLiteral("\\b.vol"), 1));
        auto window = OpenWindow();
        const int fonts = window->FolderBox().findText(QStringLiteral("Fonts"));

        m_rig->waitCursor.HoldNextWorkerShow();
        Choose(*window, QStringLiteral("Fonts"));
        QTRY_VERIFY(m_rig->waitCursor.IsHolding());
        QCOMPARE(g_listingBusy.load(), 1);
        QCOMPARE(g_refreshOnActivate.load(), 0);

        Choose(*window, QStringLiteral("VOL Files"));
        QCOMPARE(window->FolderBox().currentIndex(), fonts);
        window->RequestListing();
        QCOMPARE(m_rig->threading.workersStarted.load(), 1);

        m_rig->waitCursor.Release();
        QTRY_VERIFY(Listed(*window, {QStringLiteral("a.ttf")}));
        QCOMPARE(window->FolderBox().currentIndex(), fonts);

        Choose(*window, QStringLiteral("VOL Files"));
        QTRY_VERIFY(Listed(*window, {QStringLiteral("b.vol")}));
        QCOMPARE(window->PathBox().text(), QStringLiteral("\\"));
    }

    void refreshAllChoosesTheSameEntryAgain()
    {
        QVERIFY(m_rig->MakeFile(QStringLiteral("\\Windows\\Favorites\\Links\\site.url"), 4));
        auto window = OpenWindow();
        Choose(*window, QStringLiteral("<Links>"));
        QTRY_VERIFY(Listed(*window, {QStringLiteral("site.url")}));

        QVERIFY(m_rig->MakeFolder(QStringLiteral("\\Windows\\Favorites\\News")));
        window->OnRefreshAll();
        QTRY_VERIFY(window->FolderBox().findText(QStringLiteral("<News>")) >= 0);
        QTRY_VERIFY(Listed(*window, {QStringLiteral("site.url")}));
        QCOMPARE(window->FolderBox().currentText(), QStringLiteral("<Links>"));
        QCOMPARE(window->PathBox().text(), QStringLiteral("\\Windows\\Favorites\\Links\\"));
        QCOMPARE(window->FolderBox().count(), g_folderNames.size());

        QVERIFY(m_rig->Remove(QStringLiteral("\\Windows\\Favorites\\Links")));
        window->OnRefreshAll();
        // Refilled, and the rebuild's worker past its last step.
        QTRY_VERIFY(window->FolderBox().findText(QStringLiteral("<<Favorites>>")) >= 0 &&
                    window->FolderBox().findText(QStringLiteral("<Links>")) == -1 &&
                    m_rig->waitCursor.Depth() == 0);
        QCOMPARE(window->FolderBox().currentIndex(), -1);
        QCOMPARE(window->FileList().GetItemCount(), 0);
        QVERIFY(window->PathBox().text().isEmpty());
    }

    void refreshAllAskedDuringARunFollowsIt()
    {
        QVERIFY(m_rig->MakeFile(QStringLiteral("\\Windows\\Fonts\\a.ttf"), 1));
        auto window = OpenWindow();
        m_rig->waitCursor.HoldNextWorkerShow();
        Choose(*window, QStringLiteral("Fonts"));
        QTRY_VERIFY(m_rig->waitCursor.IsHolding());

        QVERIFY(m_rig->MakeFolder(QStringLiteral("\\Windows\\Favorites\\News")));
        window->OnRefreshAll();
        QCOMPARE(m_rig->threading.workersStarted.load(), 1);
        m_rig->waitCursor.Release();

        QTRY_VERIFY(window->FolderBox().findText(QStringLiteral("<News>")) >= 0);
        QTRY_VERIFY(Listed(*window, {QStringLiteral("a.ttf")}));
        QCOMPARE(window->FolderBox().currentText(), QStringLiteral("Fonts"));
    }

    // The rebuild chooses the entry that was shown when it was asked for; a pick made while
    // it works is what it lists once it ends.
    void pickDuringRefreshAllIsListedAfterIt_data()
    {
        QTest::addColumn<bool>("holdTheRebuild");
        QTest::newRow("picked before the worker has run") << false;
        QTest::newRow("picked while the rebuild works") << true;
    }
    void pickDuringRefreshAllIsListedAfterIt()
    {
        QFETCH(bool, holdTheRebuild);
        QVERIFY(m_rig->MakeFile(QStringLiteral("\\Windows\\Fonts\\a.ttf"), 1));
        QVERIFY(m_rig->MakeFile(QStringLiteral("\\b.vol"), 1));
        auto window = OpenWindow(QStringLiteral("\\windows\\fonts\\"));
        QTRY_VERIFY(Listed(*window, {QStringLiteral("a.ttf")}));

        if (holdTheRebuild)
            m_rig->waitCursor.HoldNextWorkerShow();
        window->OnRefreshAll();
        if (holdTheRebuild)
            QTRY_VERIFY(m_rig->waitCursor.IsHolding());
        Choose(*window, QStringLiteral("VOL Files"));
        m_rig->waitCursor.Release();

        QTRY_VERIFY(Listed(*window, {QStringLiteral("b.vol")}) &&
                    m_rig->waitCursor.Depth() == 0);
        QCOMPARE(window->FolderBox().currentText(), QStringLiteral("VOL Files"));
        QCOMPARE(window->PathBox().text(), QStringLiteral("\\"));
    }

    // With nothing in the path box Refresh All is no rebuild at all; an entry chosen right
    // after it is listed.
    void choiceBeforeANoOpRefreshAllReadsTheBoxesIsListed()
    {
        QVERIFY(m_rig->MakeFile(QStringLiteral("\\Windows\\Fonts\\a.ttf"), 1));
        auto window = OpenWindow();
        // The re-listing of turning Hide Folders on has found nothing chosen and ended.
        QTRY_VERIFY(m_rig->softKeyboard.lowered >= 1);

        window->OnRefreshAll();
        Choose(*window, QStringLiteral("Fonts"));
        QTRY_VERIFY(Listed(*window, {QStringLiteral("a.ttf")}));
        QCOMPARE(window->PathBox().text(), QStringLiteral("\\Windows\\Fonts\\"));
    }

    void activationRefreshesOnlyWithTheFlagSet()
    {
        QVERIFY(m_rig->MakeFile(QStringLiteral("\\Windows\\Fonts\\a.ttf"), 1));
        auto window = OpenWindow(QStringLiteral("\\windows\\fonts\\"));
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_VERIFY(Listed(*window, {QStringLiteral("a.ttf")}));
        QVERIFY(m_rig->MakeFolder(QStringLiteral("\\Windows\\Favorites\\News")));
        // Opening the window activated it without a rebuild: only the start path was listed.
        const int started = m_rig->threading.workersStarted;
        QCOMPARE(started, 1);

        g_refreshOnActivate = 0;
        SendActivation(*window);
        QCOMPARE(m_rig->threading.workersStarted.load(), started);

        g_refreshOnActivate = 1;
        SendActivation(*window);
        QCOMPARE(m_rig->threading.workersStarted.load(), started + 1);
        QTRY_VERIFY(window->FolderBox().findText(QStringLiteral("<News>")) >= 0);
        QTRY_VERIFY(Listed(*window, {QStringLiteral("a.ttf")}));
        QCOMPARE(window->FolderBox().currentText(), QStringLiteral("Fonts"));
    }

    void closingDuringBackgroundWork_data()
    {
        QTest::addColumn<bool>("rebuild");
        QTest::newRow("during a listing run") << false;
        QTest::newRow("during a rebuild") << true;
    }
    void closingDuringBackgroundWork()
    {
        QFETCH(bool, rebuild);
        for (int i = 0; i < 200; ++i)
            QVERIFY(m_rig->MakeFile(QStringLiteral("\\Windows\\Fonts\\f%1.ttf").arg(i), i));
        auto window = OpenWindow();
        if (rebuild) {
            Choose(*window, QStringLiteral("Fonts"));
            QTRY_COMPARE(window->FileList().GetItemCount(), 200);
            m_rig->waitCursor.HoldNextWorkerShow();
            window->OnRefreshAll();
        } else {
            m_rig->waitCursor.HoldNextWorkerShow();
            Choose(*window, QStringLiteral("Fonts"));
        }
        QTRY_VERIFY(m_rig->waitCursor.IsHolding());

        // The rig lets the held worker go on as the threads shut down: it finds the window
        // gone.
        QVERIFY(window->close());
        window.reset();
        QCOMPARE(m_rig->waitCursor.Depth(), 0);
        QVERIFY(g_folderPaths.isEmpty());
        QVERIFY(g_rowNames.isEmpty());
    }

private:
    std::unique_ptr<MainWindowRig> m_rig;
};

QTEST_MAIN(TestListingRuns)
#include "tst_listingruns.moc"

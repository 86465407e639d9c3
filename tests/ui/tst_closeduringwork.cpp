// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"
#include "WindowSteps.h"

#include "base/Globals.h"
#include "support/SlowFileSystem.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"

#include <QTest>

using namespace std::chrono_literals;

// Closing the window in the middle of long work on a slow medium: the work is asked to stop
// and reads no entry after the close, the window goes without waiting for the rest, and no
// flag stays set.
class TestCloseDuringWork : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        OPEN_STOCK_RIG(m_rig);
        m_medium = std::make_unique<SlowFileSystem>(m_rig->FileSystem());
        m_medium->Watch(m_rig->threading.WorkStopToken());
    }
    void cleanup()
    {
        m_medium.reset();
        m_rig.reset();
    }

    void closingStopsTheWork_data()
    {
        QTest::addColumn<bool>("rebuild");
        QTest::newRow("listing a large folder") << false;
        QTest::newRow("rebuilding the catalogue, walking subfolders") << true;
    }
    void closingStopsTheWork()
    {
        QFETCH(bool, rebuild);
        constexpr int kEntries = 300;
        for (int i = 0; i < kEntries; ++i) {
            QVERIFY(m_rig->MakeFile(QStringLiteral("\\Windows\\Fonts\\f%1.ttf").arg(i)));
            QVERIFY(m_rig->MakeFolder(QStringLiteral("\\Windows\\Start Menu\\Programs\\p%1\\").arg(i)));
        }
        auto window = std::make_unique<CMainDlg>(m_rig->Services(*m_medium));
        window->show();
        if (rebuild) {
            // Refresh All rebuilds around the entry shown.
            QVERIFY(WindowSteps::Choose(*window, QStringLiteral("Startup")));
            QTRY_VERIFY(WindowSteps::Listed(*window, {}));
        }

        // From here every entry takes 5 ms: the whole work would take seconds.
        m_medium->SetDelay(5ms);
        const int before = m_medium->EntriesRead();
        if (rebuild)
            window->OnRefreshAll();
        else
            QVERIFY(WindowSteps::Choose(*window, QStringLiteral("Fonts")));
        QTRY_VERIFY(m_medium->EntriesRead() > before + 10);

        QVERIFY(window->close());
        window.reset();
        QCOMPARE(m_medium->EntriesReadAfterStop(), 0);
        QVERIFY2(m_medium->EntriesRead() < before + kEntries,
                 qPrintable(QString::number(m_medium->EntriesRead() - before)));
        QCOMPARE(g_listingBusy.load(), 0);
        QCOMPARE(g_refreshOnActivate.load(), 1);
        QCOMPARE(m_rig->waitCursor.Depth(), 0);
    }

private:
    std::unique_ptr<MainWindowRig> m_rig;
    std::unique_ptr<SlowFileSystem> m_medium;
};

QTEST_MAIN(TestCloseDuringWork)
#include "tst_closeduringwork.moc"

#include <atomic>
#include <chrono>
#include <memory>

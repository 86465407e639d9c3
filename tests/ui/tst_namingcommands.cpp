// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultFsMount.h"
#include "LateActivationReturn.h"
#include "MainWindowRig.h"
#include "WindowSteps.h"
#include "base/Globals.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"
#include "ui/dialogs/DialogNamePrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>

using namespace WindowSteps;

namespace {

const QString kFonts = QStringLiteral("\\Windows\\Fonts\\");
const QStringList kFontsRows{"Old", "report.txt", "taken.txt"};

enum class RenameCommand { Item, Folder };

}  // namespace

Q_DECLARE_METATYPE(RenameCommand)
Q_DECLARE_METATYPE(NameDialog)

// Rename and Create Folder in the real window: what the rows, the folder box and the
// activation refresh do around the operations.
class TestNamingCommands : public QObject {
    Q_OBJECT

private:
    // Fonts listed with folders shown.
    std::unique_ptr<CMainDlg> OpenListed(const QString& entry = QStringLiteral("Fonts"),
                                         const QStringList& rows = kFontsRows)
    {
        auto window = Open(*m_rig);
        window->OnHideFolders();
        if (!Choose(*window, entry) || !QTest::qWaitFor([&] { return Listed(*window, rows); }))
            return nullptr;
        return window;
    }

    static void Select(CMainDlg& window, const QString& name)
    {
        CFileListCtrl& list = window.FileList();
        list.setCurrentIndex(list.model()->index(int(Column(list, 0).indexOf(name)), 0));
    }

    // Notes whether the activation refresh was held off while the dialog was open.
    void WatchPause()
    {
        m_pausedWhileOpen = false;
        m_rig->namePrompt.whileOpen = [this] { m_pausedWhileOpen = g_refreshOnActivate == 0; };
    }

    std::unique_ptr<FaultFsMount> m_disk;  // outlives the rig on it
    std::unique_ptr<MainWindowRig> m_rig;
    bool m_pausedWhileOpen = false;

private slots:
    void init()
    {
        OPEN_STOCK_RIG(m_rig);
        QVERIFY(m_rig->MakeFolder(kFonts + "Old"));
        QVERIFY(m_rig->MakeFile(kFonts + "report.txt", 5));
        QVERIFY(m_rig->MakeFile(kFonts + "taken.txt", 7));
    }
    void cleanup()
    {
        m_rig.reset();
        m_disk.reset();
    }

    void fileRenameUpdatesItsRowInPlace()
    {
        auto window = OpenListed();
        QVERIFY(window);
        Select(*window, "report.txt");
        m_rig->namePrompt.script = {QStringLiteral("summary.txt")};
        WatchPause();
        const int started = m_rig->threading.workersStarted;

        window->OnRenameItem();

        QVERIFY(m_pausedWhileOpen);
        QCOMPARE(g_refreshOnActivate.load(), 1);
        QCOMPARE(m_rig->namePrompt.asked.size(), 1);
        QCOMPARE(m_rig->namePrompt.asked[0].owner.data(), window.get());
        QCOMPARE(Column(window->FileList(), 0), QStringList({"Old", "summary.txt", "taken.txt"}));
        QCOMPARE(Column(window->FileList(), 1)[1], QStringLiteral("5 Bytes"));
        // The row changed where it stands; nothing was listed again.
        QCOMPARE(m_rig->threading.workersStarted.load(), started);
        QVERIFY(m_rig->messageBox.shown.isEmpty());
    }

    void failedRenameKeepsTheRow()
    {
        auto window = OpenListed();
        QVERIFY(window);
        Select(*window, "report.txt");
        m_rig->namePrompt.script = {QStringLiteral("TAKEN.txt")};

        window->OnRenameItem();

        QCOMPARE(m_rig->messageBox.shown.size(), 1);
        QCOMPARE(m_rig->messageBox.shown[0].text,
                 QStringLiteral("Failed to rename \"report.txt\".\nA file or folder of that name already exists."));
        QCOMPARE(Column(window->FileList(), 0), kFontsRows);
        // Both files are still there with their own sizes: nothing was replaced.
        window->RequestListing();
        QTRY_VERIFY(Listed(*window, kFontsRows));
        QCOMPARE(Column(window->FileList(), 1), QStringList({"Folder", "5 Bytes", "7 Bytes"}));
    }

    void noSelectedRowDoesNothing()
    {
        auto window = OpenListed();
        QVERIFY(window);
        window->FileList().selectionModel()->clearSelection();
        const int started = m_rig->threading.workersStarted;
        window->OnRenameItem();
        window->OnRenameFolder();
        QVERIFY(m_rig->namePrompt.asked.isEmpty());
        QCOMPARE(m_rig->threading.workersStarted.load(), started);
    }

    void folderRenameAlwaysEndsWithRefreshAll_data()
    {
        QTest::addColumn<RenameCommand>("command");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QStringList>("rowsAfter");
        QTest::newRow("Rename Folder, Cancel") << RenameCommand::Folder << std::optional<QString>() << kFontsRows;
        QTest::newRow("Rename Folder, unchanged name")
            << RenameCommand::Folder << std::optional<QString>("OLD") << kFontsRows;
        QTest::newRow("Rename Folder, a new name") << RenameCommand::Folder << std::optional<QString>("Newer")
                                                   << QStringList({"Newer", "report.txt", "taken.txt"});
        QTest::newRow("Rename Item on a folder row is Rename Folder")
            << RenameCommand::Item << std::optional<QString>("Newer.d")
            << QStringList({"Newer.d", "report.txt", "taken.txt"});
    }
    void folderRenameAlwaysEndsWithRefreshAll()
    {
        QFETCH(RenameCommand, command);
        QFETCH(std::optional<QString>, answer);
        QFETCH(QStringList, rowsAfter);
        auto window = OpenListed();
        QVERIFY(window);
        Select(*window, "Old");
        m_rig->namePrompt.script = {answer};
        WatchPause();
        const int started = m_rig->threading.workersStarted;

        command == RenameCommand::Item ? window->OnRenameItem() : window->OnRenameFolder();

        QVERIFY(m_pausedWhileOpen);
        QCOMPARE(m_rig->namePrompt.asked.size(), 1);
        QCOMPARE(m_rig->namePrompt.asked[0].dialog, NameDialog::RenameFolder);
        QCOMPARE(m_rig->namePrompt.asked[0].oldName, QStringLiteral("Old"));
        QVERIFY(m_rig->messageBox.shown.isEmpty());
        QTRY_VERIFY(m_rig->threading.workersStarted > started);
        QTRY_VERIFY(Listed(*window, rowsAfter));
        QCOMPARE(window->FolderBox().currentText(), QStringLiteral("Fonts"));
    }

    void renamedFavoritesFolderShowsInTheFolderBox()
    {
        QVERIFY(m_rig->MakeFolder("\\Windows\\Favorites\\Links"));
        auto window = OpenListed(QStringLiteral("<<Favorites>>"), {"Links"});
        QVERIFY(window);
        QVERIFY(window->FolderBox().findText("Links", Qt::MatchContains) >= 0);
        Select(*window, "Links");
        m_rig->namePrompt.script = {QStringLiteral("Sites")};

        window->OnRenameFolder();

        QTRY_VERIFY(window->FolderBox().findText("Sites", Qt::MatchContains) >= 0);
        QVERIFY(window->FolderBox().findText("Links", Qt::MatchContains) < 0);
    }

    void createdFolderUnderFavoritesAppearsInTheFolderBox()
    {
        auto window = OpenListed(QStringLiteral("<<Favorites>>"), {});
        QVERIFY(window);
        m_rig->namePrompt.script = {QStringLiteral("Sites")};
        WatchPause();

        window->OnCreateFolder();

        QVERIFY(m_pausedWhileOpen);
        QCOMPARE(g_refreshOnActivate.load(), 1);
        QCOMPARE(m_rig->namePrompt.asked.size(), 1);
        QCOMPARE(m_rig->namePrompt.asked[0].dialog, NameDialog::NewFolder);
        QTRY_VERIFY(window->FolderBox().findText("Sites", Qt::MatchContains) >= 0);
        QTRY_VERIFY(Listed(*window, {"Sites"}));
        QCOMPARE(window->FolderBox().currentText(), QStringLiteral("<<Favorites>>"));
    }

    void createFolderFailureOrCancelStillRefreshesAll_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<bool>("failureShown");
        QTest::newRow("Cancel") << std::optional<QString>() << false;
        QTest::newRow("a name in use") << std::optional<QString>("taken.txt") << true;
    }
    void createFolderFailureOrCancelStillRefreshesAll()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(bool, failureShown);
        auto window = OpenListed();
        QVERIFY(window);
        m_rig->namePrompt.script = {answer};
        const int started = m_rig->threading.workersStarted;

        window->OnCreateFolder();

        QCOMPARE(m_rig->messageBox.shown.size(), failureShown ? 1 : 0);
        if (failureShown)
            QCOMPARE(m_rig->messageBox.shown[0].text,
                     QStringLiteral("Failed to create folder.\nA file or folder of that name already exists."));
        QTRY_VERIFY(m_rig->threading.workersStarted > started);
        QTRY_VERIFY(Listed(*window, kFontsRows));
    }

    // The change is on the disk but the folder's flush failed: the failure is told, and the
    // list shows what the disk holds, not a row that names no file.
    void failedFlushShowsWhatIsOnTheDisk_data()
    {
        QTest::addColumn<NameDialog>("command");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("rowsAfter");
        QTest::newRow("Rename File") << NameDialog::RenameFile << "report.txt" << "Failed to rename \"report.txt\"."
                                     << QStringList({"Old", "renamed.txt", "taken.txt"});
        QTest::newRow("Rename Folder") << NameDialog::RenameFolder << "Old" << "Failed to rename \"Old\"."
                                       << QStringList({"renamed.txt", "report.txt", "taken.txt"});
        QTest::newRow("Create Folder") << NameDialog::NewFolder << QString() << "Failed to create folder."
                                       << QStringList({"Old", "renamed.txt", "report.txt", "taken.txt"});
    }
    void failedFlushShowsWhatIsOnTheDisk()
    {
        QFETCH(NameDialog, command);
        QFETCH(QString, selected);
        QFETCH(QString, failure);
        QFETCH(QStringList, rowsAfter);
        m_rig.reset();
        m_disk = std::make_unique<FaultFsMount>();
        if (!m_disk->IsMounted())
            QSKIP(qPrintable(m_disk->Problem()));
        m_rig = std::make_unique<MainWindowRig>(m_disk->MountPoint());
        QVERIFY2(m_rig->IsReady(), qPrintable(m_rig->Problem()));
        QVERIFY(m_rig->MakeStockFolders());
        QVERIFY(m_rig->MakeFolder(kFonts + "Old"));
        QVERIFY(m_rig->MakeFile(kFonts + "report.txt", 5));
        QVERIFY(m_rig->MakeFile(kFonts + "taken.txt", 7));
        auto window = OpenListed();
        QVERIFY(window);
        if (!selected.isEmpty())
            Select(*window, selected);
        m_rig->namePrompt.script = {QStringLiteral("renamed.txt")};
        QVERIFY2(m_disk->FailNth(FaultFsMount::Call::Fsync, 1, EIO), qPrintable(m_disk->Problem()));

        switch (command) {
        case NameDialog::RenameFile: window->OnRenameItem(); break;
        case NameDialog::RenameFolder: window->OnRenameFolder(); break;
        case NameDialog::NewFolder: window->OnCreateFolder(); break;
        }

        QCOMPARE(m_disk->FaultsFired(), 1);
        QCOMPARE(m_rig->messageBox.shown.size(), 1);
        QCOMPARE(m_rig->messageBox.shown[0].text.section(u'\n', 0, 0), failure);
        QTRY_VERIFY(Listed(*window, rowsAfter));
        QCOMPARE(Column(window->FileList(), 0), rowsAfter);
    }

    void createFolderWithoutAPathAsksNothing()
    {
        auto window = OpenListed();
        QVERIFY(window);
        QVERIFY(Choose(*window, "-----Windows Folder-----"));
        QTRY_VERIFY(window->PathBox().text().isEmpty() && g_listingBusy == 0);
        const int started = m_rig->threading.workersStarted;
        window->OnCreateFolder();
        QVERIFY(m_rig->namePrompt.asked.isEmpty());
        QCOMPARE(m_rig->threading.workersStarted.load(), started);
    }

    // The real name dialogs under a window manager that gives the activation back late: each
    // returns only once the window is active again, while the activation refresh is still
    // held off, so a renamed file's row keeps its place and its selection.
    void realNameDialogsReturnToAnActiveWindow_data()
    {
        QTest::addColumn<NameDialog>("dialog");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("rowsAfter");
        QTest::newRow("Rename File, OK") << NameDialog::RenameFile << int(Qt::Key_Return)
                                         << QStringList({"Old", "zz.txt", "taken.txt"});
        QTest::newRow("Rename File, Cancel") << NameDialog::RenameFile << int(Qt::Key_Escape) << kFontsRows;
        QTest::newRow("Rename Folder, Cancel") << NameDialog::RenameFolder << int(Qt::Key_Escape) << kFontsRows;
        QTest::newRow("New Folder, Cancel") << NameDialog::NewFolder << int(Qt::Key_Escape) << kFontsRows;
    }
    void realNameDialogsReturnToAnActiveWindow()
    {
        QFETCH(NameDialog, dialog);
        QFETCH(int, key);
        QFETCH(QStringList, rowsAfter);
        const PlatformServices fakes = m_rig->Services();
        DialogNamePrompt prompt(fakes.softKeyboard, fakes.messageBox, fakes.screen);
        const PlatformServices services{fakes.messageBox, fakes.screen,     fakes.systemInfo,     fakes.softKeyboard,
                                        fakes.waitCursor, fakes.threading,  fakes.fileSystem,     fakes.specialFolders,
                                        fakes.shell,      fakes.filePicker, fakes.progressDialog, prompt};
        CMainDlg window(services);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.OnHideFolders();
        QVERIFY(Choose(window, "Fonts"));
        QTRY_VERIFY(Listed(window, kFontsRows));
        const int row = dialog == NameDialog::RenameFolder ? 0 : 1;
        Select(window, kFontsRows[row]);
        const LateActivationReturn windowManager(window);
        const int started = m_rig->threading.workersStarted;

        bool shown = false;
        QTimer person;
        connect(&person, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == &window || !modal->focusWidget())
                return;
            shown = true;
            QTest::keyClicks(modal->focusWidget(), QStringLiteral("zz"));
            QTest::keyClick(modal->focusWidget(), Qt::Key(key));
        });
        person.start(10);
        switch (dialog) {
        case NameDialog::RenameFile:
            window.OnRenameItem();
            break;
        case NameDialog::RenameFolder:
            window.OnRenameFolder();
            break;
        case NameDialog::NewFolder:
            window.OnCreateFolder();
            break;
        }
        person.stop();
        const bool activeOnReturn = window.isActiveWindow();

        QVERIFY(shown);
        QCOMPARE(g_refreshOnActivate.load(), 1);
        if (dialog == NameDialog::RenameFile) {
            // The activation that the window manager still holds changes nothing.
            QTRY_VERIFY(window.isActiveWindow());
            QCOMPARE(m_rig->threading.workersStarted.load(), started);
            QCOMPARE(Column(window.FileList(), 0), rowsAfter);
            QCOMPARE(window.FileList().GetSelectionMark(), row);
            QVERIFY(window.FileList().selectionModel()->isRowSelected(row));
        } else {
            QTRY_VERIFY(Listed(window, rowsAfter));
        }
        QVERIFY(activeOnReturn);
        QVERIFY(m_rig->messageBox.shown.isEmpty());
    }
};

QTEST_MAIN(TestNamingCommands)
#include "tst_namingcommands.moc"

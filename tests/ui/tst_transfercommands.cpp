// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultFsMount.h"
#include "MainWindowRig.h"
#include "WindowSteps.h"
#include "base/Globals.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"

#include <QFile>
#include <QtTest>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

using namespace WindowSteps;

namespace {

const QString kFonts = QStringLiteral("\\Windows\\Fonts\\");
const QString kPictures = QStringLiteral("\\My Documents\\My Pictures\\");
constexpr int kFolderRow = 0;
constexpr int kFileRow = 1;

enum class MoveCommand { MoveFileTo, MoveFileFrom, PasteCut };

}  // namespace

Q_DECLARE_METATYPE(MoveCommand)

// The transfer, clipboard and delete commands in the real window: what they change on the
// device, the clipboard, the refreshes they start and the activation refresh held off while
// the person is asked or a copy runs.
class TestTransferCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup()
    {
        m_rig.reset();
        m_disk.reset();
    }
    void cutPasteThenPasteAgain();
    void pasteAsShortcutAfterCut();
    void copyOnFolderRowEmptiesClipboard();
    void moveFileToThroughThePicker();
    void failedFlushAfterAMoveShowsWhatIsOnTheDisk_data();
    void failedFlushAfterAMoveShowsWhatIsOnTheDisk();
    void deleteFileRefreshesTheList();
    void deleteOfAVanishedFileSparesItsCaseTwin();
    void readOnlyDeleteLeavesALinkSwappedInAlone();
    void deleteFolderListsThenRefreshesAll();

private:
    // Fonts holds "My Stuff" (a folder, with "inner.txt") and "a b.txt".
    bool MakeDevice();
    // Fonts listed with folders shown: "My Stuff" (a folder), then "a b.txt".
    std::unique_ptr<CMainDlg> OpenListed();
    bool ListedAfterChoosing(CMainDlg& window, const QString& entry, const QStringList& names);

    std::unique_ptr<FaultFsMount> m_disk;  // outlives the rig on it
    std::unique_ptr<MainWindowRig> m_rig;
};

void TestTransferCommands::init()
{
    m_rig = std::make_unique<MainWindowRig>();
    if (!m_rig->IsReady())
        QSKIP(qPrintable(m_rig->Problem()));
    QVERIFY(MakeDevice());
}

bool TestTransferCommands::MakeDevice()
{
    return m_rig->MakeStockFolders() && m_rig->MakeFolder(kFonts + "My Stuff") &&
           m_rig->MakeFile(kFonts + "My Stuff\\inner.txt", 5) && m_rig->MakeFile(kFonts + "a b.txt", 3);
}

std::unique_ptr<CMainDlg> TestTransferCommands::OpenListed()
{
    auto window = Open(*m_rig);
    window->OnHideFolders();
    if (!ListedAfterChoosing(*window, "Fonts", {"My Stuff", "a b.txt"}))
        return nullptr;
    return window;
}

bool TestTransferCommands::ListedAfterChoosing(CMainDlg& window, const QString& entry, const QStringList& names)
{
    return Choose(window, entry) && QTest::qWaitFor([&] { return Listed(window, names); });
}

void TestTransferCommands::cutPasteThenPasteAgain()
{
    auto window = OpenListed();
    QVERIFY(window);
    CFileListCtrl& list = window->FileList();
    list.setCurrentIndex(list.model()->index(kFileRow, 0));
    window->OnCutFile();
    QCOMPARE(list.m_clipName, QString("a b.txt"));
    QCOMPARE(list.m_clipPath, kFonts + "a b.txt");
    QCOMPARE(list.m_clipIsCut, 1);

    QVERIFY(ListedAfterChoosing(*window, "My Pictures", {}));
    window->OnPasteFile();
    QTRY_VERIFY(Listed(*window, {"a b.txt"}));
    QVERIFY(ListedAfterChoosing(*window, "Fonts", {"My Stuff"}));
    // The clipboard keeps the path: a second paste finds no source, changes nothing and
    // says why.
    const int workers = m_rig->threading.workersStarted;
    window->OnPasteFile();
    QCOMPARE(m_rig->threading.workersStarted, workers);
    QCOMPARE(m_rig->messageBox.shown.size(), 1);
    QCOMPARE(m_rig->messageBox.shown.at(0).text,
             QString("Failed to move \"a b.txt\".\nThe file or folder cannot be found."));
    QCOMPARE(list.m_clipPath, kFonts + "a b.txt");
    // The copy ran with its progress owned by the window, the activation refresh held off.
    QCOMPARE(m_rig->progressDialog.asked.size(), 2);
    QCOMPARE(m_rig->progressDialog.asked.at(0).owner.data(), window.get());
}

void TestTransferCommands::pasteAsShortcutAfterCut()
{
    auto window = OpenListed();
    QVERIFY(window);
    CFileListCtrl& list = window->FileList();
    list.setCurrentIndex(list.model()->index(kFileRow, 0));
    window->OnCutFile();
    QVERIFY(ListedAfterChoosing(*window, "My Pictures", {}));
    window->OnPasteAsShortcut();
    QTRY_VERIFY(Listed(*window, {"a b.lnk"}));
    const Expected<QString> target = m_rig->Services().fileSystem.ReadShortcutTarget(kPictures + "a b.lnk");
    QVERIFY(target);
    QCOMPARE(target.value(), "\"" + kFonts + "a b.txt\"");
    QVERIFY(m_rig->Services().fileSystem.GetAttributes(kFonts + "a b.txt"));
    QCOMPARE(list.m_clipIsCut, 1);
    QCOMPARE(list.m_clipPath, kFonts + "a b.txt");
}

void TestTransferCommands::copyOnFolderRowEmptiesClipboard()
{
    auto window = OpenListed();
    QVERIFY(window);
    CFileListCtrl& list = window->FileList();
    list.setCurrentIndex(list.model()->index(kFileRow, 0));
    window->OnCopyFile();
    QVERIFY(list.ClipboardHoldsFile());
    QCOMPARE(list.m_clipIsCut, 0);
    list.setCurrentIndex(list.model()->index(kFolderRow, 0));
    window->OnCopyFile();
    QVERIFY(!list.ClipboardHoldsFile());
    QCOMPARE(list.m_clipIsCut, 0);
    // Nothing to paste: nothing happens.
    const int workers = m_rig->threading.workersStarted;
    window->OnPasteFile();
    window->OnPasteAsShortcut();
    QCOMPARE(m_rig->threading.workersStarted, workers);
}

void TestTransferCommands::moveFileToThroughThePicker()
{
    auto window = OpenListed();
    QVERIFY(window);
    CFileListCtrl& list = window->FileList();
    list.setCurrentIndex(list.model()->index(kFileRow, 0));
    m_rig->filePicker.script = {kPictures + "moved.txt"};
    int refreshHeldOff = -1;
    m_rig->progressDialog.whileOpen = [&] { refreshHeldOff = g_refreshOnActivate == 0; };
    window->OnMoveFileTo();
    QTRY_VERIFY(Listed(*window, {"My Stuff"}));
    QCOMPARE(refreshHeldOff, 1);
    QCOMPARE(g_refreshOnActivate.load(), 1);
    QVERIFY(m_rig->Services().fileSystem.GetAttributes(kPictures + "moved.txt"));
    // On a folder row nothing is asked.
    list.setCurrentIndex(list.model()->index(kFolderRow, 0));
    window->OnCopyFileTo();
    window->OnMoveFileTo();
    QCOMPARE(m_rig->filePicker.asked.size(), 1);
}

// The move is made by a rename within the disk, but the folder's flush failed: the failure is
// told, and the list shows what the disk holds, not a row that names no file.
void TestTransferCommands::failedFlushAfterAMoveShowsWhatIsOnTheDisk_data()
{
    QTest::addColumn<MoveCommand>("command");
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::newRow("Move File To") << MoveCommand::MoveFileTo << QStringList{"My Stuff"};
    QTest::newRow("Move File From") << MoveCommand::MoveFileFrom << QStringList{"My Stuff", "a b.txt", "inner.txt"};
    QTest::newRow("Paste of a cut file") << MoveCommand::PasteCut << QStringList{"a b.txt"};
}

void TestTransferCommands::failedFlushAfterAMoveShowsWhatIsOnTheDisk()
{
    QFETCH(MoveCommand, command);
    QFETCH(QStringList, rowsAfter);
    m_rig.reset();
    m_disk = std::make_unique<FaultFsMount>();
    if (!m_disk->IsMounted())
        QSKIP(qPrintable(m_disk->Problem()));
    m_rig = std::make_unique<MainWindowRig>(m_disk->MountPoint());
    QVERIFY2(m_rig->IsReady(), qPrintable(m_rig->Problem()));
    QVERIFY(MakeDevice());
    auto window = OpenListed();
    QVERIFY(window);
    CFileListCtrl& list = window->FileList();
    list.setCurrentIndex(list.model()->index(kFileRow, 0));
    if (command == MoveCommand::PasteCut) {
        window->OnCutFile();
        QVERIFY(ListedAfterChoosing(*window, "My Pictures", {}));
    }
    m_rig->filePicker.script = {command == MoveCommand::MoveFileTo ? kFonts + "My Stuff\\moved.txt"
                                                                   : kFonts + "My Stuff\\inner.txt"};
    QVERIFY2(m_disk->FailNth(FaultFsMount::Call::Fsync, 1, EIO), qPrintable(m_disk->Problem()));

    switch (command) {
    case MoveCommand::MoveFileTo: window->OnMoveFileTo(); break;
    case MoveCommand::MoveFileFrom: window->OnMoveFileFrom(); break;
    case MoveCommand::PasteCut: window->OnPasteFile(); break;
    }

    QCOMPARE(m_disk->FaultsFired(), 1);
    QCOMPARE(m_rig->messageBox.shown.size(), 1);
    QCOMPARE(m_rig->messageBox.shown[0].text.section(u'\n', 0, 0),
             command == MoveCommand::MoveFileFrom ? QString("Failed to move \"inner.txt\".") : QString("Failed to move \"a b.txt\"."));
    QTRY_VERIFY(Listed(*window, rowsAfter));
}

void TestTransferCommands::deleteFileRefreshesTheList()
{
    auto window = OpenListed();
    QVERIFY(window);
    CFileListCtrl& list = window->FileList();
    list.setCurrentIndex(list.model()->index(kFileRow, 0));
    QList<int> heldOff;
    m_rig->messageBox.whileOpen = [&](const MessageRequest&) { heldOff.append(g_refreshOnActivate == 0); };
    m_rig->messageBox.script = {MessageAnswer::Yes};
    window->OnDeleteItem();
    QTRY_VERIFY(Listed(*window, {"My Stuff"}));
    QCOMPARE(heldOff, QList<int>{1});
    QCOMPARE(g_refreshOnActivate.load(), 1);
    QVERIFY(!m_rig->Services().fileSystem.GetAttributes(kFonts + "a b.txt"));
}

// Another program removed the row's file; its case twin, another file on this host, stays.
void TestTransferCommands::deleteOfAVanishedFileSparesItsCaseTwin()
{
    QVERIFY(m_rig->MakeFile(kFonts + "A B.TXT", 4));
    auto window = Open(*m_rig);
    window->OnHideFolders();
    QVERIFY(ListedAfterChoosing(*window, "Fonts", {"My Stuff", "A B.TXT", "a b.txt"}));
    CFileListCtrl& list = window->FileList();
    list.setCurrentIndex(list.model()->index(2, 0));
    QVERIFY(m_rig->Remove(kFonts + "a b.txt"));
    m_rig->messageBox.script = {MessageAnswer::Yes, MessageAnswer::Ok};
    window->OnDeleteItem();
    QVERIFY(m_rig->Services().fileSystem.GetAttributes(kFonts + "A B.TXT"));
    QCOMPARE(m_rig->messageBox.shown.size(), 2);
    QCOMPARE(m_rig->messageBox.shown.at(1).text,
             QString("Failed to remove \"a b.txt\".\nThe file or folder cannot be found."));
}

// While the person is asked about the read-only file, another program swaps a link to another
// read-only file into its name: Yes clears nothing but the file that was asked about.
void TestTransferCommands::readOnlyDeleteLeavesALinkSwappedInAlone()
{
    QVERIFY(m_rig->MakeFile(kFonts + "My Stuff\\kept.txt", 4));
    const QByteArray folder = QFile::encodeName(m_rig->HostRoot() + QString(kFonts).replace(u'\\', u'/'));
    QCOMPARE(::chmod(folder + "/a b.txt", 0444), 0);
    QCOMPARE(::chmod(folder + "/My Stuff/kept.txt", 0444), 0);
    auto window = OpenListed();
    QVERIFY(window);
    CFileListCtrl& list = window->FileList();
    list.setCurrentIndex(list.model()->index(kFileRow, 0));
    m_rig->messageBox.script = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Ok};
    m_rig->messageBox.whileOpen = [&](const MessageRequest& box) {
        if (box.text == "Confirm delete read-only file?") {
            QCOMPARE(::symlink("My Stuff/kept.txt", folder + "/swap"), 0);
            QCOMPARE(::renameat2(AT_FDCWD, folder + "/swap", AT_FDCWD, folder + "/a b.txt", RENAME_EXCHANGE), 0);
        }
    };
    window->OnDeleteItem();
    struct stat kept {};
    QCOMPARE(::stat(folder + "/My Stuff/kept.txt", &kept), 0);
    QCOMPARE(kept.st_mode & 0777, mode_t(0444));
    QCOMPARE(m_rig->messageBox.shown.size(), 3);
    QCOMPARE(m_rig->messageBox.shown.at(2).text.section(u'\n', 0, 0), QString("Failed to remove \"a b.txt\"."));
    struct stat asked {};
    QCOMPARE(::lstat(folder + "/swap", &asked), 0);
    QCOMPARE(asked.st_mode & 0777, mode_t(0444));
}

void TestTransferCommands::deleteFolderListsThenRefreshesAll()
{
    auto window = OpenListed();
    QVERIFY(window);
    CFileListCtrl& list = window->FileList();
    list.setCurrentIndex(list.model()->index(kFolderRow, 0));
    QList<int> heldOff;
    m_rig->messageBox.whileOpen = [&](const MessageRequest&) { heldOff.append(g_refreshOnActivate == 0); };
    m_rig->messageBox.script = {MessageAnswer::Yes, MessageAnswer::Yes};
    const int workers = m_rig->threading.workersStarted;
    // Delete Item on a folder row is Delete Folder.
    window->OnDeleteItem();
    QCOMPARE(m_rig->messageBox.shown.size(), 2);
    QCOMPARE(heldOff, (QList<int>{1, 1}));
    QTRY_VERIFY(Listed(*window, {"a b.txt"}) && m_rig->threading.workersStarted >= workers + 2);
    QVERIFY(!m_rig->Services().fileSystem.GetAttributes(kFonts + "My Stuff"));
}

QTEST_MAIN(TestTransferCommands)
#include "tst_transfercommands.moc"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"
#include "WindowSteps.h"
#include "base/Globals.h"
#include "support/MenuNames.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"
#include "ui/menus/MenuBarAccess.h"
#include "ui/menus/Mnemonic.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace WindowSteps;

Q_DECLARE_METATYPE(ScreenSize)

namespace {

const QString kFonts = QStringLiteral("\\Windows\\Fonts\\");

const QStringList kUsableWithNothingListed = {
    "Menu/Folder/Hide Folders", "Menu/Refresh/Refresh All", "Menu/About", "Tools/Exit"};

// A listing with a file, folders hidden, the clipboard empty.
const QStringList kUsableWithAFileListed = {
    "Menu/Explore Path",         "Menu/Folder/Hide Folders",        "Menu/Refresh/Refresh All",
    "Menu/Refresh/Refresh File List", "Menu/About",                 "Tools/Create Shortcut",
    "Tools/Open Item/Quick View", "Tools/Open Item/Open With ...",  "Tools/Open Item/Open With IE",
    "Tools/Open Item/Open With WMP", "Tools/Open Item/Open With Word", "Tools/Edit Item/Delete Item",
    "Tools/Edit Item/Rename Item", "Tools/Move File/Add File From ...",
    "Tools/Move File/Move File From ...", "Tools/Move File/Copy File To ...",
    "Tools/Move File/Move File To ...", "Tools/Clipboard/Cut File", "Tools/Clipboard/Copy File",
    "Tools/Exit"};

}  // namespace

// The menu bar as it works in the main window: where it sits, its states through start-up,
// listings and separators, Hide Folders, and its items and keys reaching their handlers.
class TestWindowMenus : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CMainDlg> OpenActive(const QString& startPath = {})
    {
        auto window = Open(*m_rig, startPath);
        window->activateWindow();
        if (QTest::qWaitForWindowActive(window.get()))
            m_bar = std::make_unique<MenuBarAccess>(*MenuBarOf(*window));
        return window;
    }

    void Trigger(int id) const { m_bar->FindItem(id)->trigger(); }

    void SetClipboard(CMainDlg& window, const QString& name) const
    {
        window.FileList().m_clipName = name;
        window.FileList().m_clipPath = kFonts + name;
    }

private slots:
    void init()
    {
        OPEN_STOCK_RIG(m_rig);
    }
    void cleanup()
    {
        m_bar.reset();
        m_rig.reset();
    }

    void barSitsBelowTheList_data()
    {
        QTest::addColumn<ScreenSize>("screen");
        QTest::newRow("480x640") << ScreenSize{480, 640};
        QTest::newRow("240x320") << ScreenSize{240, 320};
    }
    void barSitsBelowTheList()
    {
        QFETCH(ScreenSize, screen);
        m_rig->screen.Set(screen);
        auto window = OpenActive();
        QVERIFY(m_bar);
        const QMenuBar* bar = MenuBarOf(*window);
        QVERIFY(bar->isVisible());
        QVERIFY(!bar->isNativeMenuBar());
        QCOMPARE(bar->actions().size(), 2);
        QCOMPARE(WithoutMnemonic(bar->actions().at(0)->text()), QStringLiteral("Menu"));
        QCOMPARE(WithoutMnemonic(bar->actions().at(1)->text()), QStringLiteral("Tools"));

        const QRect barRect = bar->geometry();
        const QRect client = window->ClientArea().geometry();
        QCOMPARE(barRect.bottom(), window->height() - 1);
        QCOMPARE(barRect.top(), client.bottom() + 1);
        QVERIFY(barRect.height() >= bar->sizeHint().height());
        const QRect list(window->FileList().mapTo(window.get(), QPoint(0, 0)), window->FileList().size());
        QVERIFY(list.bottom() < barRect.top());
        QCOMPARE(client.height() - (window->FileList().geometry().bottom() + 1),
                 window->FolderBox().geometry().top());
    }

    void afterStartUpOnlyFourItemsCanBeChosen()
    {
        auto window = OpenActive();
        QVERIFY(m_bar);
        QCOMPARE(UsableItems(*m_bar), kUsableWithNothingListed);
        QVERIFY(IsChecked(*m_bar, "Menu/Folder/Hide Folders"));
        QCOMPARE(g_hideFolders.load(), 1);
        QCOMPARE(window->FileList().m_foldersHidden, 1);
    }

    void listingAFolderWithAFileOpensTheTools()
    {
        QVERIFY(m_rig->MakeFile(kFonts + "a.ttf", 5));
        auto window = OpenActive(kFonts);
        QVERIFY(m_bar);
        QTRY_VERIFY(Listed(*window, {"a.ttf"}));
        QCOMPARE(UsableItems(*m_bar), kUsableWithAFileListed);
        QVERIFY(IsChecked(*m_bar, "Menu/Folder/Hide Folders"));
    }

    void separatorGreysTheListingItemsAndPasteFollowsTheClipboard()
    {
        QVERIFY(m_rig->MakeFile(kFonts + "a.ttf", 5));
        auto window = OpenActive();
        QVERIFY(m_bar);
        SetClipboard(*window, "a.ttf");

        QVERIFY(Choose(*window, "Fonts"));
        QTRY_VERIFY(Listed(*window, {"a.ttf"}));
        QVERIFY(IsEnabled(*m_bar, "Tools/Clipboard/Paste File"));
        QVERIFY(IsEnabled(*m_bar, "Tools/Clipboard/Paste As Shortcut"));

        // A folder without files keeps a file on the clipboard pasteable.
        QVERIFY(Choose(*window, "Startup"));
        QTRY_VERIFY(Listed(*window, {}));
        QVERIFY(UsableItems(*m_bar).contains("Tools/Clipboard/Paste File"));
        QVERIFY(!UsableItems(*m_bar).contains("Tools/Clipboard/Cut File"));

        QVERIFY(Choose(*window, "-----Windows Folder-----"));
        QTRY_COMPARE(window->FileList().m_folderListed, 0);
        QCOMPARE(UsableItems(*m_bar), kUsableWithNothingListed);
        QVERIFY(IsEnabled(*m_bar, "Tools/Clipboard/Paste File"));
        QVERIFY(IsEnabled(*m_bar, "Tools/Clipboard/Paste As Shortcut"));

        // With the clipboard empty, a listing without files greys them.
        window->FileList().m_clipName.clear();
        window->FileList().m_clipPath.clear();
        QVERIFY(Choose(*window, "Startup"));
        QTRY_VERIFY(Listed(*window, {}));
        QVERIFY(!IsEnabled(*m_bar, "Tools/Clipboard/Paste File"));
        QVERIFY(!IsEnabled(*m_bar, "Tools/Clipboard/Paste As Shortcut"));
    }

    void hideFoldersRefillsTheListWithOrWithoutFolders()
    {
        QVERIFY(m_rig->MakeFile(kFonts + "a.ttf", 5));
        QVERIFY(m_rig->MakeFolder(kFonts + "Sub"));
        auto window = OpenActive(kFonts);
        QVERIFY(m_bar);
        QTRY_VERIFY(Listed(*window, {"a.ttf"}));
        QVERIFY(!IsEnabled(*m_bar, "Menu/Folder/Create Folder"));

        Trigger(CommandId::HideFolders);
        QCOMPARE(g_hideFolders.load(), 0);
        QCOMPARE(window->FileList().m_foldersHidden, 0);
        QVERIFY(!IsChecked(*m_bar, "Menu/Folder/Hide Folders"));
        QVERIFY(IsEnabled(*m_bar, "Menu/Folder/Create Folder"));
        QTRY_VERIFY(Listed(*window, {"Sub", "a.ttf"}));
        QCOMPARE(window->PathBox().text(), kFonts);

        Trigger(CommandId::HideFolders);
        QCOMPARE(g_hideFolders.load(), 1);
        QCOMPARE(window->FileList().m_foldersHidden, 1);
        QVERIFY(IsChecked(*m_bar, "Menu/Folder/Hide Folders"));
        QVERIFY(!IsEnabled(*m_bar, "Menu/Folder/Create Folder"));
        QTRY_VERIFY(Listed(*window, {"a.ttf"}));
    }

    void showingFoldersWhileNothingIsListedLeavesCreateFolderGrey()
    {
        auto window = OpenActive();
        QVERIFY(m_bar);
        Trigger(CommandId::HideFolders);
        QCOMPARE(g_hideFolders.load(), 0);
        QVERIFY(!IsChecked(*m_bar, "Menu/Folder/Hide Folders"));
        QVERIFY(!IsEnabled(*m_bar, "Menu/Folder/Create Folder"));

        QVERIFY(Choose(*window, "Fonts"));
        QTRY_VERIFY(Listed(*window, {}));
        QVERIFY(UsableItems(*m_bar).contains("Menu/Folder/Create Folder"));
    }

    void refreshKeyRelistsOnlyWhileItsItemIsEnabled()
    {
        QVERIFY(m_rig->MakeFile(kFonts + "a.ttf", 5));
        auto window = OpenActive();
        QVERIFY(m_bar);
        // Let the start-up's own re-listing end, so any later worker is the key's.
        QTRY_VERIFY(window->FileList().m_folderListed == 0 && m_rig->softKeyboard.lowered >= 1);
        const int started = m_rig->threading.workersStarted;
        QTest::keyClick(window.get(), Qt::Key_F5);
        QCOMPARE(m_rig->threading.workersStarted.load(), started);

        QVERIFY(Choose(*window, "Fonts"));
        QTRY_VERIFY(Listed(*window, {"a.ttf"}));
        QVERIFY(m_rig->MakeFile(kFonts + "b.ttf", 5));
        QTest::keyClick(window.get(), Qt::Key_F5);
        QTRY_VERIFY(Listed(*window, {"a.ttf", "b.ttf"}));
    }

    void exitClosesTheWindow_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("Tools, then Exit, by mouse") << true;
        QTest::newRow("Ctrl+Q") << false;
    }
    void exitClosesTheWindow()
    {
        QFETCH(bool, byMouse);
        auto window = OpenActive();
        QVERIFY(m_bar);
        if (byMouse) {
            QMenuBar* bar = MenuBarOf(*window);
            QAction* tools = bar->actions().at(1);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tools).center());
            QTRY_VERIFY(tools->menu()->isVisible());
            QMenu* menu = tools->menu();
            QAction* exit = m_bar->FindItem(CommandId::Exit);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(exit).center());
        } else {
            QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        }
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
    }

    void aboutThroughTheBar()
    {
        auto window = OpenActive();
        QVERIFY(m_bar);
        Trigger(CommandId::About);
        QCOMPARE(m_rig->messageBox.shown.size(), 1);
        QVERIFY(m_rig->messageBox.shown.first().text.startsWith("Version "));
    }

    void refreshAllThroughTheBarRebuildsTheCatalogue()
    {
        QVERIFY(m_rig->MakeFile(kFonts + "a.ttf", 5));
        auto window = OpenActive(kFonts);
        QVERIFY(m_bar);
        QTRY_VERIFY(Listed(*window, {"a.ttf"}));
        QVERIFY(m_rig->MakeFolder("\\Windows\\Favorites\\News"));
        Trigger(CommandId::RefreshAll);
        QTRY_VERIFY(window->FolderBox().findText("<News>") >= 0);
        QTRY_VERIFY(Listed(*window, {"a.ttf"}));
    }

private:
    std::unique_ptr<MainWindowRig> m_rig;
    std::unique_ptr<MenuBarAccess> m_bar;
};

QTEST_MAIN(TestWindowMenus)
#include "tst_windowmenus.moc"

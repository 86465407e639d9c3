// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/MenuBarAccess.h"
#include "ui/menus/MenuBarTable.h"
#include "ui/menus/MenuBuilder.h"
#include "ui/menus/MenuStates.h"

#include <QMenuBar>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

const QStringList kSevenOfNoListing = {
    "Menu/Explore Path", "Tools/Create Shortcut", "Tools/Open Item", "Tools/Edit Item",
    "Tools/Move File",   "Tools/Clipboard",       "Menu/Refresh/Refresh File List",
};

const QStringList kPasteItems = {"Tools/Clipboard/Paste File", "Tools/Clipboard/Paste As Shortcut"};

RowScan ScanTexts(const QStringList& sizeTexts)
{
    return ScanRows(sizeTexts.size(), [&sizeTexts](qsizetype row) { return sizeTexts.at(row); });
}

}  // namespace

// Each case starts from the bar as the main window leaves it after start-up: nothing listed,
// then Hide Folders turned on once.
class TstMenuStates : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scanRows_data();
    void scanRows();

    void afterStartUpOnlyFourItemsCanBeChosen();
    void folderOfOnlySubfoldersWithFoldersShown();
    void filesThatAllReadReadOnly();
    void noItemLeavesTheViewersAsTheyWere();
    void separatorChosenGreysTheSevenAndKeepsPaste();
    void clipboardKeepsPasteThroughAFolderWithoutFiles();
    void pasteItemsFollowTheClipboard_data();
    void pasteItemsFollowTheClipboard();
    void showingFoldersWhileNothingIsListed();
    void hidingFoldersAgainGreysCreateFolder();

private:
    bool Enabled(const QString& textPath) const;
    bool Usable(const QString& textPath) const;
    void List(const QStringList& sizeTexts, bool clipboardHoldsFile = false);
    void ShowFolders(FolderListed listed);

    std::unique_ptr<QMenuBar> m_bar;
    std::unique_ptr<MenuBarAccess> m_access;
    bool m_foldersHidden = false;
};

void TstMenuStates::init()
{
    m_bar.reset(BuildMenuBar(MenuBar129(), [](int) {}, nullptr));
    m_access = std::make_unique<MenuBarAccess>(*m_bar);
    ApplyMenuStates(*m_access, MenuStateInputs{ListingShown::No, {}, false, false});
    ApplyHideFoldersToggle(*m_access, FoldersHidden::No, FolderListed::No);
    m_foldersHidden = true;
}

void TstMenuStates::cleanup()
{
    m_access.reset();
    m_bar.reset();
}

bool TstMenuStates::Enabled(const QString& textPath) const
{
    for (const MenuItemView& item : m_access->Items()) {
        if (item.textPath == textPath)
            return item.enabled;
    }
    qFatal("no menu item %s", qPrintable(textPath));
}

// Enabled, and reachable: every popup above it is enabled too.
bool TstMenuStates::Usable(const QString& textPath) const
{
    QString path = textPath;
    while (!path.isEmpty()) {
        if (!Enabled(path))
            return false;
        path.truncate(std::max<qsizetype>(path.lastIndexOf(u'/'), 0));
    }
    return true;
}

void TstMenuStates::List(const QStringList& sizeTexts, bool clipboardHoldsFile)
{
    ApplyMenuStates(*m_access,
                    MenuStateInputs{ListingShown::Yes, ScanTexts(sizeTexts), clipboardHoldsFile, m_foldersHidden});
}

void TstMenuStates::ShowFolders(FolderListed listed)
{
    QVERIFY(m_foldersHidden);
    ApplyHideFoldersToggle(*m_access, FoldersHidden::Yes, listed);
    m_foldersHidden = false;
}

void TstMenuStates::scanRows_data()
{
    QTest::addColumn<QStringList>("sizeTexts");
    QTest::addColumn<bool>("someItem");
    QTest::addColumn<bool>("someFile");

    QTest::newRow("empty list") << QStringList{} << false << false;
    QTest::newRow("empty size text is no item") << QStringList{""} << false << false;
    QTest::newRow("Read-Only is no item") << QStringList{"Read-Only", "READ-ONLY", "read-only"} << false << false;
    QTest::newRow("folders are items, not files") << QStringList{"Folder", "FOLDER", "folder"} << true << false;
    QTest::newRow("a size is a file") << QStringList{"1.0 KB"} << true << true;
    QTest::newRow("file after folders and Read-Only") << QStringList{"Folder", "Read-Only", "12 B"} << true << true;
    QTest::newRow("a near miss of Folder is a file") << QStringList{"Folders"} << true << true;
}

void TstMenuStates::scanRows()
{
    QFETCH(QStringList, sizeTexts);
    QFETCH(bool, someItem);
    QFETCH(bool, someFile);

    const RowScan scan = ScanTexts(sizeTexts);
    QCOMPARE(scan.someItem, someItem);
    QCOMPARE(scan.someFile, someFile);
}

void TstMenuStates::afterStartUpOnlyFourItemsCanBeChosen()
{
    QSet<QString> usable;
    for (const MenuItemView& item : m_access->Items()) {
        if (!item.isSeparator && !item.isPopup && Usable(item.textPath))
            usable.insert(item.textPath);
    }
    QCOMPARE(usable, (QSet<QString>{"Menu/Folder/Hide Folders", "Menu/Refresh/Refresh All", "Menu/About",
                                    "Tools/Exit"}));
    QVERIFY(m_access->FindItem(32793)->isChecked());
    for (const QString& grey : kSevenOfNoListing + kPasteItems + QStringList{"Menu/Folder/Create Folder"})
        QVERIFY2(!Enabled(grey), qPrintable(grey));
    // The drop-downs and the Folder and Refresh popups stay open to the stylus.
    QVERIFY(Enabled("Menu/Folder") && Enabled("Menu/Refresh"));
}

void TstMenuStates::folderOfOnlySubfoldersWithFoldersShown()
{
    ShowFolders(FolderListed::No);
    List({"Folder", "Folder"});

    QVERIFY(Usable("Tools/Open Item/Quick View"));
    QVERIFY(Usable("Tools/Edit Item/Rename Item"));
    QVERIFY(Usable("Menu/Folder/Create Folder"));
    QVERIFY(Usable("Tools/Move File/Add File From ..."));
    for (const QString& grey : QStringList{"Tools/Open Item/Open With IE", "Tools/Open Item/Open With WMP",
                                "Tools/Open Item/Open With Word", "Tools/Move File/Copy File To ...",
                                "Tools/Move File/Move File To ...", "Tools/Clipboard/Cut File",
                                "Tools/Clipboard/Copy File"})
        QVERIFY2(!Enabled(grey), qPrintable(grey));
    QVERIFY(!Enabled("Tools/Clipboard/Paste File"));
}

void TstMenuStates::filesThatAllReadReadOnly()
{
    List({"Read-Only", "Read-Only"});

    QVERIFY(!Enabled("Tools/Open Item"));
    QVERIFY(!Enabled("Tools/Edit Item"));
    QVERIFY(Usable("Menu/Explore Path"));
    QVERIFY(Usable("Tools/Create Shortcut"));
    QVERIFY(Usable("Menu/Refresh/Refresh File List"));
    QVERIFY(Usable("Tools/Move File/Add File From ..."));
    QVERIFY(!Enabled("Tools/Clipboard/Cut File"));
    // Folders are hidden: Create Folder keeps its grey.
    QVERIFY(!Enabled("Menu/Folder/Create Folder"));
}

void TstMenuStates::noItemLeavesTheViewersAsTheyWere()
{
    List({"Folder"});
    QVERIFY(!Enabled("Tools/Open Item/Open With IE"));
    List({});
    QVERIFY(!Enabled("Tools/Open Item/Open With IE"));

    List({"3 B"});
    QVERIFY(Usable("Tools/Open Item/Open With WMP"));
    List({});
    QVERIFY(!Enabled("Tools/Open Item"));
    QVERIFY(Enabled("Tools/Open Item/Open With IE"));
    QVERIFY(Enabled("Tools/Open Item/Open With WMP"));
    QVERIFY(Enabled("Tools/Open Item/Open With Word"));
    QVERIFY(!Enabled("Tools/Move File/Copy File To ..."));
    QVERIFY(!Enabled("Tools/Clipboard/Copy File"));
}

void TstMenuStates::separatorChosenGreysTheSevenAndKeepsPaste()
{
    EnablePasteItems(*m_access);
    List({"Folder", "5 B"}, true);
    for (const QString& item : kSevenOfNoListing)
        QVERIFY2(Enabled(item), qPrintable(item));

    ApplyMenuStates(*m_access, MenuStateInputs{ListingShown::No, {}, true, m_foldersHidden});
    for (const QString& item : kSevenOfNoListing)
        QVERIFY2(!Enabled(item), qPrintable(item));
    for (const QString& item : kPasteItems)
        QVERIFY2(Enabled(item), qPrintable(item));
    // The items inside the greyed popups keep theirs.
    QVERIFY(Enabled("Tools/Clipboard/Cut File"));
    QVERIFY(Enabled("Menu/Folder/Hide Folders") && Enabled("Menu/Refresh/Refresh All"));
}

void TstMenuStates::clipboardKeepsPasteThroughAFolderWithoutFiles()
{
    List({"1 B"});
    // Cut File puts the file on the clipboard, then enables the paste items.
    EnablePasteItems(*m_access);
    List({"Folder"}, true);
    QVERIFY(Usable("Tools/Clipboard/Paste File"));
    QVERIFY(Usable("Tools/Clipboard/Paste As Shortcut"));
    List({}, true);
    QVERIFY(Usable("Tools/Clipboard/Paste File"));
    QVERIFY(!Enabled("Tools/Clipboard/Cut File"));
}

void TstMenuStates::pasteItemsFollowTheClipboard_data()
{
    QTest::addColumn<bool>("enabledBefore");
    QTest::addColumn<QStringList>("sizeTexts");
    QTest::addColumn<bool>("clipboardHoldsFile");
    QTest::addColumn<bool>("enabledAfter");

    const QStringList file{"1 B"};
    const QStringList folder{"Folder"};
    const QStringList none{};
    QTest::newRow("some file, clipboard set: enabled") << false << file << true << true;
    QTest::newRow("some file, clipboard empty: unchanged grey") << false << file << false << false;
    QTest::newRow("some file, clipboard empty: unchanged enabled") << true << file << false << true;
    QTest::newRow("folders only, clipboard empty: grey") << true << folder << false << false;
    QTest::newRow("folders only, clipboard set: unchanged grey") << false << folder << true << false;
    QTest::newRow("folders only, clipboard set: unchanged enabled") << true << folder << true << true;
    QTest::newRow("no item, clipboard empty: grey") << true << none << false << false;
    QTest::newRow("no item, clipboard set: unchanged enabled") << true << none << true << true;
}

void TstMenuStates::pasteItemsFollowTheClipboard()
{
    QFETCH(bool, enabledBefore);
    QFETCH(QStringList, sizeTexts);
    QFETCH(bool, clipboardHoldsFile);
    QFETCH(bool, enabledAfter);

    if (enabledBefore)
        EnablePasteItems(*m_access);
    List(sizeTexts, clipboardHoldsFile);
    for (const QString& item : kPasteItems)
        QCOMPARE(Enabled(item), enabledAfter);
}

void TstMenuStates::showingFoldersWhileNothingIsListed()
{
    ShowFolders(FolderListed::No);
    QVERIFY(!m_access->FindItem(32793)->isChecked());
    QVERIFY(!Enabled("Menu/Folder/Create Folder"));

    List({});
    QVERIFY(Usable("Menu/Folder/Create Folder"));
}

void TstMenuStates::hidingFoldersAgainGreysCreateFolder()
{
    List({"1 B"});
    ShowFolders(FolderListed::Yes);
    QVERIFY(Usable("Menu/Folder/Create Folder"));

    ApplyHideFoldersToggle(*m_access, FoldersHidden::No, FolderListed::Yes);
    m_foldersHidden = true;
    QVERIFY(m_access->FindItem(32793)->isChecked());
    QVERIFY(!Enabled("Menu/Folder/Create Folder"));
    // A listing with folders hidden does not bring it back.
    List({"1 B"});
    QVERIFY(!Enabled("Menu/Folder/Create Folder"));
}

QTEST_MAIN(TstMenuStates)
#include "tst_menustates.moc"

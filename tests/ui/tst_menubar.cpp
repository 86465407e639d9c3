// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MenuNames.h"
#include "ui/menus/CommandDispatch.h"
#include "ui/menus/MenuBarAccess.h"
#include "ui/menus/MenuBarTable.h"
#include "ui/menus/MenuBuilder.h"
#include "ui/menus/Mnemonic.h"

#include <QAccessible>
#include <QFile>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

class TstMenuBar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void itemsByPosition_data();
    void itemsByPosition();
    void everyItemHasItsCommand();
    void popupsByPath_data();
    void popupsByPath();
    void greyingAPopupLeavesItsItems();
    void checkById();
    void triggeredItemReachesTheSink();
    void accessibleNamesAndStates();
    void shortcutsHonourEnabledStates_data();
    void shortcutsHonourEnabledStates();
    void manualListsEveryKey();

private:
    MenuItemView Item(const QString& textPath) const;

    std::unique_ptr<QWidget> m_window;
    QMenuBar* m_bar = nullptr;
    std::unique_ptr<MenuBarAccess> m_access;
    QList<int> m_commands;
};

void TstMenuBar::init()
{
    m_commands.clear();
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    layout->addStretch();
    m_bar = BuildMenuBar(MenuBar129(), [this](int id) { m_commands.append(id); }, m_window.get());
    layout->addWidget(m_bar);
    m_access = std::make_unique<MenuBarAccess>(*m_bar);
}

void TstMenuBar::cleanup()
{
    m_access.reset();
    m_window.reset();
}

MenuItemView TstMenuBar::Item(const QString& textPath) const
{
    const QList<MenuItemView> items = m_access->Items();
    for (const MenuItemView& item : items) {
        if (item.textPath == textPath)
            return item;
    }
    return {};
}

void TstMenuBar::itemsByPosition_data()
{
    QTest::addColumn<QString>("positions");
    QTest::addColumn<QString>("textPath");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("shortcut");

    struct Row {
        const char* positions;
        const char* textPath;
        int id;
        bool enabled;
        const char* shortcut;
    };
    const Row rows[] = {
        {"0", "Menu", 0, true, ""},
        {"0/0", "Menu/Explore Path", 32801, true, ""},
        {"0/1", "Menu/-", 0, true, ""},
        {"0/2", "Menu/Folder", 0, true, ""},
        {"0/2/0", "Menu/Folder/Hide Folders", 32793, true, ""},
        {"0/2/1", "Menu/Folder/-", 0, true, ""},
        {"0/2/2", "Menu/Folder/Create Folder", 32794, true, ""},
        {"0/3", "Menu/-", 0, true, ""},
        {"0/4", "Menu/Refresh", 0, true, ""},
        {"0/4/0", "Menu/Refresh/Refresh All", 32792, true, ""},
        {"0/4/1", "Menu/Refresh/Refresh File List", 32780, true, "F5"},
        {"0/5", "Menu/-", 0, true, ""},
        {"0/6", "Menu/About", 101, true, ""},
        {"1", "Tools", 0, true, ""},
        {"1/0", "Tools/Create Shortcut", 32788, true, ""},
        {"1/1", "Tools/-", 0, true, ""},
        {"1/2", "Tools/Open Item", 0, true, ""},
        {"1/2/0", "Tools/Open Item/Quick View", 32797, true, ""},
        {"1/2/1", "Tools/Open Item/-", 0, true, ""},
        {"1/2/2", "Tools/Open Item/Open With ...", 32779, true, ""},
        {"1/2/3", "Tools/Open Item/-", 0, true, ""},
        {"1/2/4", "Tools/Open Item/Open With IE", 32789, true, ""},
        {"1/2/5", "Tools/Open Item/Open With WMP", 32791, true, ""},
        {"1/2/6", "Tools/Open Item/Open With Word", 32790, true, ""},
        {"1/3", "Tools/Edit Item", 0, true, ""},
        {"1/3/0", "Tools/Edit Item/Delete Item", 32778, true, "Del"},
        {"1/3/1", "Tools/Edit Item/Rename Item", 32784, true, "F2"},
        {"1/4", "Tools/-", 0, true, ""},
        {"1/5", "Tools/Move File", 0, true, ""},
        {"1/5/0", "Tools/Move File/Add File From ...", 32777, true, ""},
        {"1/5/1", "Tools/Move File/Move File From ...", 32782, true, ""},
        {"1/5/2", "Tools/Move File/-", 0, true, ""},
        {"1/5/3", "Tools/Move File/Copy File To ...", 32781, true, ""},
        {"1/5/4", "Tools/Move File/Move File To ...", 32783, true, ""},
        {"1/6", "Tools/Clipboard", 0, true, ""},
        {"1/6/0", "Tools/Clipboard/Cut File", 32785, true, "Ctrl+X"},
        {"1/6/1", "Tools/Clipboard/Copy File", 32786, true, "Ctrl+C"},
        {"1/6/2", "Tools/Clipboard/-", 0, true, ""},
        {"1/6/3", "Tools/Clipboard/Paste File", 32787, false, "Ctrl+V"},
        {"1/6/4", "Tools/Clipboard/Paste As Shortcut", 32802, false, ""},
        {"1/7", "Tools/-", 0, true, ""},
        {"1/8", "Tools/Exit", 2, true, "Ctrl+Q"},
    };
    for (const Row& row : rows) {
        QTest::newRow(row.positions) << QString::fromLatin1(row.positions) << QString::fromLatin1(row.textPath)
                                     << row.id << row.enabled << QString::fromLatin1(row.shortcut);
    }
}

void TstMenuBar::itemsByPosition()
{
    QFETCH(QString, positions);
    QFETCH(QString, textPath);
    QFETCH(int, id);
    QFETCH(bool, enabled);
    QFETCH(QString, shortcut);

    const QList<MenuItemView> items = m_access->Items();
    // Every row of the table, and nothing else, in this order.
    QCOMPARE(items.size(), 42);
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const MenuItemView& item) { return item.positions == positions; });
    QVERIFY(found != items.end());
    QCOMPARE(found->textPath, textPath);
    QCOMPARE(found->isSeparator, textPath.endsWith(QLatin1String("/-")));
    QCOMPARE(found->id, id);
    QCOMPARE(found->enabled, enabled);
    QCOMPARE(found->shortcut, shortcut);
    QCOMPARE(found->checkable, textPath == QLatin1String("Menu/Folder/Hide Folders"));
    QVERIFY(!found->checked);
}

void TstMenuBar::everyItemHasItsCommand()
{
    const QList<std::pair<int, Command>> expected = {
        {32801, Command::ExplorePath},   {32793, Command::HideFolders},    {32794, Command::CreateFolder},
        {32792, Command::RefreshAll},    {32780, Command::RefreshFileList}, {101, Command::About},
        {32788, Command::CreateShortcut}, {32797, Command::QuickView},     {32779, Command::OpenWith},
        {32789, Command::OpenWithIE},    {32791, Command::OpenWithWMP},    {32790, Command::OpenWithWord},
        {32778, Command::DeleteItem},    {32784, Command::RenameItem},     {32777, Command::AddFileFrom},
        {32782, Command::MoveFileFrom},  {32781, Command::CopyFileTo},     {32783, Command::MoveFileTo},
        {32785, Command::CutFile},       {32786, Command::CopyFile},       {32787, Command::PasteFile},
        {32802, Command::PasteAsShortcut}, {2, Command::Exit},
    };
    int items = 0;
    for (const MenuItemView& item : m_access->Items())
        items += !item.isSeparator && !item.isPopup;
    QCOMPARE(items, expected.size());
    for (const auto& [id, command] : expected) {
        QVERIFY2(m_access->FindItem(id), qPrintable(QString::number(id)));
        QCOMPARE(CommandForId(id), std::optional<Command>(command));
    }
    // Ids of the bar's range that name no item, and the drop-down buttons, run nothing.
    QCOMPARE(CommandForId(32795), std::nullopt);
    QCOMPARE(CommandForId(32771), std::nullopt);
    QCOMPARE(CommandForId(0), std::nullopt);
}

void TstMenuBar::popupsByPath_data()
{
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("Menu") << QList<int>{0} << "Menu";
    QTest::newRow("Tools") << QList<int>{1} << "Tools";
    QTest::newRow("Menu 2 is Folder") << QList<int>{0, 2} << "Folder";
    QTest::newRow("Menu 4 is Refresh") << QList<int>{0, 4} << "Refresh";
    QTest::newRow("Tools 2 is Open Item") << QList<int>{1, 2} << "Open Item";
    QTest::newRow("Tools 3 is Edit Item") << QList<int>{1, 3} << "Edit Item";
    QTest::newRow("Tools 5 is Move File") << QList<int>{1, 5} << "Move File";
    QTest::newRow("Tools 6 is Clipboard") << QList<int>{1, 6} << "Clipboard";
    QTest::newRow("an item is no popup") << QList<int>{0, 0} << "";
    QTest::newRow("a separator is no popup") << QList<int>{1, 4} << "";
    QTest::newRow("past the end") << QList<int>{1, 9} << "";
    QTest::newRow("no third drop-down") << QList<int>{2} << "";
    QTest::newRow("negative") << QList<int>{-1} << "";
    QTest::newRow("below an item") << QList<int>{1, 2, 0, 0} << "";
}

void TstMenuBar::popupsByPath()
{
    QFETCH(QList<int>, path);
    QFETCH(QString, title);

    QMenu* popup = nullptr;
    switch (path.size()) {
    case 1: popup = m_access->FindPopup({path[0]}); break;
    case 2: popup = m_access->FindPopup({path[0], path[1]}); break;
    case 4: popup = m_access->FindPopup({path[0], path[1], path[2], path[3]}); break;
    default: QFAIL("unexpected path length");
    }
    QCOMPARE(popup ? WithoutMnemonic(popup->title()) : QString(), title);
}

void TstMenuBar::greyingAPopupLeavesItsItems()
{
    QMenu* tools = m_access->FindPopup({MenuPos::Tools});
    m_access->SetItemState(tools, MenuPos::InTools::Clipboard, ItemState::Greyed);
    QVERIFY(!Item("Tools/Clipboard").enabled);
    QVERIFY(Item("Tools/Clipboard/Cut File").enabled);
    QVERIFY(!Item("Tools/Clipboard/Paste File").enabled);

    QMenu* clipboard = m_access->FindPopup({MenuPos::Tools, MenuPos::InTools::Clipboard});
    m_access->SetItemState(clipboard, MenuPos::InClipboard::PasteFile, ItemState::Enabled);
    QVERIFY(Item("Tools/Clipboard/Paste File").enabled);
    QVERIFY(!Item("Tools/Clipboard").enabled);

    // Out of range and null popups are left alone.
    m_access->SetItemState(clipboard, 5, ItemState::Greyed);
    m_access->SetItemState(nullptr, 0, ItemState::Greyed);
    QCOMPARE(clipboard->actions().size(), 5);
}

void TstMenuBar::checkById()
{
    m_access->SetChecked(CommandId::HideFolders, CheckState::Checked);
    QVERIFY(Item("Menu/Folder/Hide Folders").checked);
    m_access->SetChecked(CommandId::HideFolders, CheckState::Unchecked);
    QVERIFY(!Item("Menu/Folder/Hide Folders").checked);
    QCOMPARE(m_access->FindItem(12345), nullptr);
}

void TstMenuBar::triggeredItemReachesTheSink()
{
    m_access->FindItem(CommandId::About)->trigger();
    m_access->FindItem(CommandId::CopyFileTo)->trigger();
    // A greyed item does not run.
    m_access->FindItem(CommandId::PasteFile)->trigger();
    QCOMPARE(m_commands, (QList<int>{CommandId::About, CommandId::CopyFileTo}));
}

void TstMenuBar::accessibleNamesAndStates()
{
    m_access->SetChecked(CommandId::HideFolders, CheckState::Checked);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(m_bar);
    QVERIFY(bar);
    QCOMPARE(bar->childCount(), 2);
    QCOMPARE(bar->child(0)->text(QAccessible::Name), QString("Menu"));
    QCOMPARE(bar->child(1)->text(QAccessible::Name), QString("Tools"));

    QMenu* folder = m_access->FindPopup({MenuPos::Menu, MenuPos::InMenu::Folder});
    QMenu* clipboard = m_access->FindPopup({MenuPos::Tools, MenuPos::InTools::Clipboard});
    QCOMPARE(QAccessible::queryAccessibleInterface(folder)->text(QAccessible::Name), QString("Folder"));

    QAccessibleInterface* clipboardMenu = QAccessible::queryAccessibleInterface(clipboard);
    QCOMPARE(clipboardMenu->childCount(), 5);
    QAccessibleInterface* paste = clipboardMenu->child(MenuPos::InClipboard::PasteFile);
    QCOMPARE(paste->text(QAccessible::Name), QString("Paste File"));
    QVERIFY(paste->state().disabled);
    QCOMPARE(clipboardMenu->child(2)->role(), QAccessible::Separator);

    QAccessibleInterface* hide = QAccessible::queryAccessibleInterface(folder)->child(0);
    QCOMPARE(hide->text(QAccessible::Name), QString("Hide Folders"));
    QVERIFY(hide->state().checkable);
    QVERIFY(hide->state().checked);
}

void TstMenuBar::shortcutsHonourEnabledStates_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("id");
    QTest::addColumn<QList<int>>("popupPath");  // the popup holding the item
    QTest::addColumn<int>("position");

    QTest::newRow("F5 Refresh File List") << QKeySequence(Qt::Key_F5) << CommandId::RefreshFileList
                                          << QList<int>{0, 4} << 1;
    QTest::newRow("Delete Delete Item") << QKeySequence(Qt::Key_Delete) << CommandId::DeleteItem
                                        << QList<int>{1, 3} << 0;
    QTest::newRow("F2 Rename Item") << QKeySequence(Qt::Key_F2) << CommandId::RenameItem << QList<int>{1, 3} << 1;
    QTest::newRow("Ctrl+X Cut File") << QKeySequence(Qt::CTRL | Qt::Key_X) << CommandId::CutFile
                                     << QList<int>{1, 6} << 0;
    QTest::newRow("Ctrl+C Copy File") << QKeySequence(Qt::CTRL | Qt::Key_C) << CommandId::CopyFile
                                      << QList<int>{1, 6} << 1;
    QTest::newRow("Ctrl+V Paste File") << QKeySequence(Qt::CTRL | Qt::Key_V) << CommandId::PasteFile
                                       << QList<int>{1, 6} << 3;
    QTest::newRow("Ctrl+Q Exit") << QKeySequence(Qt::CTRL | Qt::Key_Q) << CommandId::Exit << QList<int>{1} << 8;
}

void TstMenuBar::shortcutsHonourEnabledStates()
{
    QFETCH(QKeySequence, keys);
    QFETCH(int, id);
    QFETCH(QList<int>, popupPath);
    QFETCH(int, position);

    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QMenu* popup = popupPath.size() == 1 ? m_access->FindPopup({popupPath[0]})
                                         : m_access->FindPopup({popupPath[0], popupPath[1]});
    QVERIFY(popup);

    m_access->SetItemState(popup, position, ItemState::Enabled);
    QTest::keySequence(m_window.get(), keys);
    QCOMPARE(m_commands, QList<int>{id});

    m_access->SetItemState(popup, position, ItemState::Greyed);
    QTest::keySequence(m_window.get(), keys);
    QCOMPARE(m_commands, QList<int>{id});

    // A greyed popup hides its items from the keyboard as it does from the stylus.
    m_access->SetItemState(popup, position, ItemState::Enabled);
    if (popupPath.size() == 2) {
        m_access->SetItemState(m_access->FindPopup({popupPath[0]}), popupPath[1], ItemState::Greyed);
        QTest::keySequence(m_window.get(), keys);
        QCOMPARE(m_commands, QList<int>{id});
    }
}


// The manual page's KEYS section names every key of the bar, and F10, which opens it.
void TstMenuBar::manualListsEveryKey()
{
    QFile manual(QStringLiteral(KORVEL_MANUAL));
    QVERIFY2(manual.open(QIODevice::ReadOnly), qPrintable(manual.fileName()));
    const QString text = QString::fromUtf8(manual.readAll());
    const qsizetype keys = text.indexOf(QLatin1String("\n.SH KEYS\n"));
    QVERIFY(keys >= 0);
    const QString section = text.mid(keys, text.indexOf(QLatin1String("\n.SH "), keys + 1) - keys);

    QStringList missing;
    QStringList shortcuts{QStringLiteral("F10")};
    for (const MenuItemView& item : m_access->Items()) {
        if (!item.shortcut.isEmpty())
            shortcuts.append(item.shortcut);
    }
    for (const QString& shortcut : shortcuts) {
        if (!section.contains(QLatin1String("\n.B ") + shortcut + u'\n'))
            missing.append(shortcut);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
}

QTEST_MAIN(TstMenuBar)
#include "tst_menubar.moc"

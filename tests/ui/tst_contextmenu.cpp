// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MenuNames.h"
#include "ui/menus/CommandDispatch.h"
#include "ui/menus/ContextMenuRunner.h"
#include "ui/menus/ContextMenuTable.h"
#include "ui/menus/Mnemonic.h"
#include "ui/controls/TapAndHold.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(ContextMenuKind)
Q_DECLARE_METATYPE(std::optional<ContextMenuKind>)

namespace {

// "Open With ...=10000|-|..." : an entry's text as read and id, "-" for a separator.
QString Describe(const std::vector<MenuNode>& entries)
{
    QStringList parts;
    for (const MenuNode& entry : entries) {
        parts.append(entry.kind == MenuNodeKind::Separator
                         ? QStringLiteral("-")
                         : WithoutMnemonic(QString::fromUtf8(entry.text)) + u'=' + QString::number(entry.id));
    }
    return parts.join(u'|');
}

}  // namespace

class TstContextMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void chooseMenu_data();
    void chooseMenu();
    void entries_data();
    void entries();
    void contextIdsReachTheirCommands_data();
    void contextIdsReachTheirCommands();
    void idsPastTheLastItemDoNothing();

    void menuOpensAtThePointAndReturnsTheChoice();
    void dismissedMenuChoosesNothing();

    void heldTouchReportsItsScreenPoint();
    void touchReleasedOrMovedEarlyIsNoHold();
    void leftButtonHeldStillIsAHold();
    void rightButtonReportsItsScreenPoint();
    void menuKeyOpensAtTheCurrentRow();
    void shiftF10OpensAtTheCurrentRow();

private:
    struct ListFixture {
        QTreeView view;
        QStandardItemModel model{3, 2};
        std::unique_ptr<TapAndHold> hold;
    };
    std::unique_ptr<ListFixture> ShownList();

    QPointingDevice* m_touchScreen = nullptr;
};

void TstContextMenu::initTestCase()
{
    // The style's long-press time, kept short so the hold tests stay quick.
    QGuiApplication::styleHints()->setMousePressAndHoldInterval(150);
    m_touchScreen = QTest::createTouchDevice();
}

void TstContextMenu::cleanupTestCase()
{
    delete m_touchScreen;
}

void TstContextMenu::chooseMenu_data()
{
    QTest::addColumn<bool>("folderListed");
    QTest::addColumn<int>("mark");
    QTest::addColumn<bool>("markSelected");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<std::optional<ContextMenuKind>>("menu");

    using K = std::optional<ContextMenuKind>;
    QTest::newRow("nothing listed: no menu") << false << 0 << true << "1 B" << K{};
    QTest::newRow("no mark: no-selection menu") << true << -1 << false << "" << K{ContextMenuKind::NoSelection};
    QTest::newRow("mark left on an unselected row") << true << 2 << false << "Folder"
                                                    << K{ContextMenuKind::NoSelection};
    QTest::newRow("folder row") << true << 0 << true << "Folder" << K{ContextMenuKind::Folder};
    QTest::newRow("folder row in other case") << true << 0 << true << "fOLDER" << K{ContextMenuKind::Folder};
    QTest::newRow("file row") << true << 1 << true << "2.5 KB" << K{ContextMenuKind::File};
    QTest::newRow("Read-Only row is a file") << true << 1 << true << "Read-Only" << K{ContextMenuKind::File};
}

void TstContextMenu::chooseMenu()
{
    QFETCH(bool, folderListed);
    QFETCH(int, mark);
    QFETCH(bool, markSelected);
    QFETCH(QString, sizeText);
    QFETCH(std::optional<ContextMenuKind>, menu);

    QCOMPARE(ChooseContextMenu(ContextSelection{folderListed, mark, markSelected, sizeText}), menu);
}

void TstContextMenu::entries_data()
{
    QTest::addColumn<ContextMenuKind>("kind");
    QTest::addColumn<bool>("foldersHidden");
    QTest::addColumn<bool>("clipboardHoldsFile");
    QTest::addColumn<QString>("expected");

    const QString file = "Open With ...=10000|-|Quick View=10013|-|Delete File=10001|Rename File=10002|-|"
                         "Copy File To ...=10005|Move File To ...=10006|-|Cut File=10007|Copy File=10008";
    const QString folder = "Open With ...=10000|-|Delete Folder=10011|Rename Folder=10014";
    QTest::newRow("file") << ContextMenuKind::File << true << false << file;
    QTest::newRow("file, folders shown, clipboard set") << ContextMenuKind::File << false << true << file;
    QTest::newRow("folder") << ContextMenuKind::Folder << false << false << folder;
    QTest::newRow("folder, clipboard set") << ContextMenuKind::Folder << false << true << folder;
    QTest::newRow("empty space, folders hidden, clipboard empty")
        << ContextMenuKind::NoSelection << true << false
        << "Add File From ...=10003|-|Move File From ...=10004|-|Refresh=10010";
    QTest::newRow("empty space, folders shown, clipboard empty")
        << ContextMenuKind::NoSelection << false << false
        << "Create Folder=10012|-|Add File From ...=10003|-|Move File From ...=10004|-|Refresh=10010";
    QTest::newRow("empty space, folders hidden, clipboard set")
        << ContextMenuKind::NoSelection << true << true
        << "Add File From ...=10003|-|Move File From ...=10004|-|Paste File=10009|"
           "Paste File As Shortcut=10015|-|Refresh=10010";
    QTest::newRow("empty space, folders shown, clipboard set")
        << ContextMenuKind::NoSelection << false << true
        << "Create Folder=10012|-|Add File From ...=10003|-|Move File From ...=10004|-|Paste File=10009|"
           "Paste File As Shortcut=10015|-|Refresh=10010";
}

void TstContextMenu::entries()
{
    QFETCH(ContextMenuKind, kind);
    QFETCH(bool, foldersHidden);
    QFETCH(bool, clipboardHoldsFile);
    QFETCH(QString, expected);

    const std::vector<MenuNode> built = ContextMenuEntries(kind, ContextMenuInputs{foldersHidden, clipboardHoldsFile});
    QCOMPARE(Describe(built), expected);
    for (const MenuNode& entry : built) {
        if (entry.kind == MenuNodeKind::Item)
            QCOMPARE(ContextCommandFor(entry.id).has_value(), true);
    }
}

void TstContextMenu::contextIdsReachTheirCommands_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<Command>("command");

    QTest::newRow("10000 Open With") << 10000 << Command::OpenWith;
    QTest::newRow("10001 Delete File") << 10001 << Command::DeleteItem;
    QTest::newRow("10002 Rename File") << 10002 << Command::RenameItem;
    QTest::newRow("10003 Add File From") << 10003 << Command::AddFileFrom;
    QTest::newRow("10004 Move File From") << 10004 << Command::MoveFileFrom;
    QTest::newRow("10005 Copy File To") << 10005 << Command::CopyFileTo;
    QTest::newRow("10006 Move File To") << 10006 << Command::MoveFileTo;
    QTest::newRow("10007 Cut File") << 10007 << Command::CutFile;
    QTest::newRow("10008 Copy File") << 10008 << Command::CopyFile;
    QTest::newRow("10009 Paste File") << 10009 << Command::PasteFile;
    QTest::newRow("10010 Refresh lists again") << 10010 << Command::RefreshFileList;
    QTest::newRow("10011 Delete Folder") << 10011 << Command::DeleteFolder;
    QTest::newRow("10012 Create Folder") << 10012 << Command::CreateFolder;
    QTest::newRow("10013 Quick View") << 10013 << Command::QuickView;
    QTest::newRow("10014 Rename Folder") << 10014 << Command::RenameFolder;
    QTest::newRow("10015 Paste As Shortcut") << 10015 << Command::PasteAsShortcut;
}

void TstContextMenu::contextIdsReachTheirCommands()
{
    QFETCH(int, id);
    QFETCH(Command, command);

    QVERIFY(IsContextCommandId(id));
    QCOMPARE(CommandForId(id), std::optional<Command>(command));
}

void TstContextMenu::idsPastTheLastItemDoNothing()
{
    for (int id : {10016, 10050, 10100}) {
        QVERIFY(IsContextCommandId(id));
        QCOMPARE(CommandForId(id), std::nullopt);
    }
    QVERIFY(!IsContextCommandId(9999));
    QVERIFY(!IsContextCommandId(10101));
}

void TstContextMenu::menuOpensAtThePointAndReturnsTheChoice()
{
    QWidget owner;
    owner.show();
    const QPoint point = owner.mapToGlobal(QPoint(20, 30));
    QPoint shownAt;
    QMenu* shown = nullptr;
    QTimer::singleShot(0, this, [&] {
        shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!shown)
            return;
        shownAt = shown->pos();
        for (QAction* action : shown->actions()) {
            if (WithoutMnemonic(action->text()) == QLatin1String("Refresh"))
                action->trigger();
        }
        shown->close();
    });
    const auto chosen = RunContextMenu(ContextMenuEntries(ContextMenuKind::NoSelection, {true, false}), point, &owner);
    QVERIFY(shown);
    QCOMPARE(shownAt, point);
    QCOMPARE(chosen, std::optional<int>(CommandId::Context::Refresh));
}

void TstContextMenu::dismissedMenuChoosesNothing()
{
    QWidget owner;
    owner.show();
    bool wasOpen = false;
    QTimer::singleShot(0, this, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            wasOpen = true;
            QTest::keyClick(popup, Qt::Key_Escape);
        }
    });
    const auto chosen = RunContextMenu(ContextMenuEntries(ContextMenuKind::File, {}), owner.mapToGlobal(QPoint()), &owner);
    QVERIFY(wasOpen);
    QCOMPARE(chosen, std::nullopt);
}

std::unique_ptr<TstContextMenu::ListFixture> TstContextMenu::ShownList()
{
    auto list = std::make_unique<ListFixture>();
    for (int row = 0; row < 3; ++row) {
        list->model.setItem(row, 0, new QStandardItem(QStringLiteral("name %1").arg(row)));
        list->model.setItem(row, 1, new QStandardItem(QStringLiteral("1 B")));
    }
    list->view.setModel(&list->model);
    list->view.setRootIsDecorated(false);
    list->view.resize(300, 200);
    list->hold = std::make_unique<TapAndHold>(list->view);
    list->view.show();
    list->view.activateWindow();
    if (!QTest::qWaitForWindowActive(&list->view))
        return nullptr;
    return list;
}

void TstContextMenu::heldTouchReportsItsScreenPoint()
{
    auto list = ShownList();
    QVERIFY(list);
    QWidget* viewport = list->view.viewport();
    QSignalSpy held(list->hold.get(), &TapAndHold::held);
    const QPoint point = list->view.visualRect(list->model.index(1, 0)).center();

    QTest::touchEvent(viewport, m_touchScreen).press(0, point);
    QTRY_COMPARE(held.count(), 1);
    QCOMPARE(held.at(0).at(0).toPoint(), viewport->mapToGlobal(point));
    // The press reached the list as a tap first: the held row is selected when the menu opens.
    QCOMPARE(list->view.currentIndex().row(), 1);
    QVERIFY(list->view.selectionModel()->isRowSelected(1, QModelIndex()));
    QTest::touchEvent(viewport, m_touchScreen).release(0, point);
    QCOMPARE(held.count(), 1);
}

void TstContextMenu::touchReleasedOrMovedEarlyIsNoHold()
{
    auto list = ShownList();
    QVERIFY(list);
    QWidget* viewport = list->view.viewport();
    QSignalSpy held(list->hold.get(), &TapAndHold::held);
    const int holdTime = QGuiApplication::styleHints()->mousePressAndHoldInterval();
    const QPoint point(40, 40);

    QTest::touchEvent(viewport, m_touchScreen).press(0, point);
    QTest::touchEvent(viewport, m_touchScreen).release(0, point);
    QVERIFY(!held.wait(holdTime * 3));

    QTest::touchEvent(viewport, m_touchScreen).press(0, point);
    const int far = QGuiApplication::styleHints()->startDragDistance() * 2;
    QTest::touchEvent(viewport, m_touchScreen).move(0, point + QPoint(far, far));
    QVERIFY(!held.wait(holdTime * 3));
    QTest::touchEvent(viewport, m_touchScreen).release(0, point + QPoint(far, far));

    // A small tremble of the finger is still a hold.
    QTest::touchEvent(viewport, m_touchScreen).press(0, point);
    QTest::touchEvent(viewport, m_touchScreen).move(0, point + QPoint(1, 0));
    QVERIFY(held.wait(holdTime * 10));
    QCOMPARE(held.at(0).at(0).toPoint(), viewport->mapToGlobal(point));
    QTest::touchEvent(viewport, m_touchScreen).release(0, point + QPoint(1, 0));
}

// Small touch screens and a tablet's stylus often arrive as a mouse.
void TstContextMenu::leftButtonHeldStillIsAHold()
{
    auto list = ShownList();
    QVERIFY(list);
    QWindow* window = list->view.windowHandle();
    QWidget* viewport = list->view.viewport();
    QSignalSpy held(list->hold.get(), &TapAndHold::held);
    const int holdTime = QGuiApplication::styleHints()->mousePressAndHoldInterval();
    const QPoint point(40, 40);
    const QPoint inWindow = viewport->mapTo(&list->view, point);

    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
    QVERIFY(!held.wait(holdTime * 3));

    const int far = QGuiApplication::styleHints()->startDragDistance() * 2;
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
    QTest::mouseMove(window, inWindow + QPoint(far, 0));
    QVERIFY(!held.wait(holdTime * 3));
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow + QPoint(far, 0));

    QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
    QTest::mouseMove(window, inWindow + QPoint(1, 1));
    QVERIFY(held.wait(holdTime * 10));
    QCOMPARE(held.count(), 1);
    QCOMPARE(held.at(0).at(0).toPoint(), viewport->mapToGlobal(point));
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow + QPoint(1, 1));
    QCOMPARE(held.count(), 1);
}

void TstContextMenu::rightButtonReportsItsScreenPoint()
{
    auto list = ShownList();
    QVERIFY(list);
    QWidget* viewport = list->view.viewport();
    QSignalSpy held(list->hold.get(), &TapAndHold::held);
    const QPoint point(25, 35);

    QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &event);
    QCOMPARE(held.count(), 1);
    QCOMPARE(held.at(0).at(0).toPoint(), viewport->mapToGlobal(point));
    QVERIFY(event.isAccepted());
}

void TstContextMenu::menuKeyOpensAtTheCurrentRow()
{
    auto list = ShownList();
    QVERIFY(list);
    list->view.setFocus();
    QSignalSpy held(list->hold.get(), &TapAndHold::held);

    list->view.setCurrentIndex(list->model.index(2, 0));
    // What the windowing system makes of the menu key, sent to the widget with the focus.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(1, 1), list->view.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&list->view, &key);
    QCOMPARE(held.count(), 1);
    const QRect row = list->view.visualRect(list->model.index(2, 0));
    QCOMPARE(held.at(0).at(0).toPoint(), list->view.viewport()->mapToGlobal(row.center()));
}

void TstContextMenu::shiftF10OpensAtTheCurrentRow()
{
    auto list = ShownList();
    QVERIFY(list);
    list->view.setFocus();
    QSignalSpy held(list->hold.get(), &TapAndHold::held);

    list->view.setCurrentIndex(list->model.index(1, 0));
    QTest::keyClick(&list->view, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(held.count(), 1);
    const QRect row = list->view.visualRect(list->model.index(1, 0));
    QCOMPARE(held.at(0).at(0).toPoint(), list->view.viewport()->mapToGlobal(row.center()));

    // F10 alone is not the menu's.
    QTest::keyClick(&list->view, Qt::Key_F10);
    QCOMPARE(held.count(), 1);
}

QTEST_MAIN(TstContextMenu)
#include "tst_contextmenu.moc"

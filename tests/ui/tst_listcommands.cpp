// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"
#include "WindowSteps.h"
#include "base/Globals.h"
#include "support/MenuNames.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"
#include "ui/menus/MenuBuilder.h"
#include "ui/menus/Mnemonic.h"
#include "ui/menus/PopupBounds.h"
#include "platform/shell/LinuxShell.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPointingDevice>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

using namespace WindowSteps;

namespace {

const QString kFonts = QStringLiteral("\\Windows\\Fonts\\");
constexpr int kFolderRow = 0;
constexpr int kFileRow = 1;
constexpr int kEmptySpace = -1;

const QString kFileMenu = "Open With ...|-|Quick View|-|Delete File|Rename File|-|Copy File To ...|"
                          "Move File To ...|-|Cut File|Copy File";
const QString kFolderMenu = "Open With ...|-|Delete Folder|Rename Folder";
const QString kEmptySpaceMenu = "Create Folder|-|Add File From ...|-|Move File From ...|-|Refresh";

enum class Hold { RightButton, Touch, LeftButton, MenuKey, ShiftF10 };

// Watches for a popup menu while the list's menu runs its own event loop: records the
// entries and where it opened, chooses an entry if told to, and closes it.
class PopupWatcher : public QObject {
public:
    explicit PopupWatcher(QString choose = {}) : m_choose(std::move(choose))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { Look(); });
        m_poll.start(5);
    }

    std::optional<QString> entries;
    QRect shown;

private:
    void Look()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || entries)
            return;
        QStringList texts;
        for (QAction* action : menu->actions()) {
            const QString text = WithoutMnemonic(action->text());
            texts.append(action->isSeparator() ? QStringLiteral("-") : text);
            if (!m_choose.isEmpty() && text == m_choose)
                action->trigger();
        }
        entries = texts.join(u'|');
        shown = menu->geometry();
        menu->close();
    }

    QString m_choose;
    QTimer m_poll;
};

// Goes on with a held touch or left button once its menu is open: drifts by `drift` pixels
// into the menu, waits `wait` ms, lifts the finger (or the button) and sees whether the menu
// is still open; then taps its last entry as a new gesture.
class LiftInsideMenu : public QObject {
public:
    using Step = std::function<void(QPoint drift)>;
    using Tap = std::function<void(QMenu& menu, QPoint point)>;
    LiftInsideMenu(int drift, int wait, Step move, Step lift, Tap tap)
        : m_drift(drift, drift), m_wait(wait), m_move(std::move(move)), m_lift(std::move(lift)),
          m_tap(std::move(tap))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { Look(); });
        m_poll.start(5);
    }

    bool done = false;
    bool openAfterLift = false;
    int tappedId = 0;

private:
    void Look()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || m_menu)
            return;
        m_menu = menu;
        m_poll.stop();
        m_move(m_drift);
        QTimer::singleShot(m_wait, this, [this] {
            m_lift(m_drift);
            QCoreApplication::processEvents();
            openAfterLift = QApplication::activePopupWidget() == m_menu && m_menu->isVisible();
            if (openAfterLift) {
                QAction* last = m_menu->actions().constLast();
                tappedId = CommandIdOf(*last);
                m_tap(*m_menu, m_menu->actionGeometry(last).center());
            }
            if (m_menu)
                m_menu->close();
            done = true;
        });
    }

    QPoint m_drift;
    int m_wait;
    Step m_move;
    Step m_lift;
    Tap m_tap;
    QPointer<QMenu> m_menu;
    QTimer m_poll;
};

}  // namespace

Q_DECLARE_METATYPE(Hold)
Q_DECLARE_METATYPE(std::optional<ShellRequest>)

// The file list's tap-and-hold menu and the opening of a row, in the real window over a
// folder holding a folder with blanks in its name and a file.
class TestListCommands : public QObject {
    Q_OBJECT

private:
    // Fonts listed with folders shown: "My Stuff" (a folder), then "a b.txt".
    std::unique_ptr<CMainDlg> OpenListed()
    {
        auto window = Open(*m_rig);
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        window->OnHideFolders();
        if (!Choose(*window, "Fonts"))
            return nullptr;
        if (!QTest::qWaitFor([&] { return Listed(*window, {"My Stuff", "a b.txt"}); }))
            return nullptr;
        return window;
    }

    static QPoint PointOf(const CFileListCtrl& list, int row)
    {
        if (row == kEmptySpace)
            return QPoint(10, list.viewport()->height() - 10);
        return list.visualRect(list.model()->index(row, 0)).center();
    }

    static void Select(CFileListCtrl& list, int row)
    {
        if (row == kEmptySpace) {
            list.selectionModel()->clearSelection();
            return;
        }
        list.setCurrentIndex(list.model()->index(row, 0));
    }

    // Holds on the row (or the list's empty space) as a person would; returns the point the
    // menu is to open at.
    QPoint HoldOn(CMainDlg& window, int row, Hold how, const PopupWatcher& watcher)
    {
        CFileListCtrl& list = window.FileList();
        QWidget* viewport = list.viewport();
        const QPoint point = PointOf(list, row);
        switch (how) {
        case Hold::RightButton:
            QTest::mouseClick(window.windowHandle(), Qt::RightButton, {},
                              viewport->mapTo(&window, point));
            return viewport->mapToGlobal(point);
        case Hold::Touch:
            // Released once the menu has come and gone.
            QTest::touchEvent(viewport, m_touchScreen).press(0, point);
            static_cast<void>(QTest::qWaitFor([&watcher] { return watcher.entries.has_value(); }));
            QTest::touchEvent(viewport, m_touchScreen).release(0, point);
            return viewport->mapToGlobal(point);
        case Hold::LeftButton: {
            const QPoint inWindow = viewport->mapTo(&window, point);
            QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, inWindow);
            static_cast<void>(QTest::qWaitFor([&watcher] { return watcher.entries.has_value(); }));
            QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, inWindow);
            return viewport->mapToGlobal(point);
        }
        case Hold::ShiftF10:
            Select(list, row);
            list.setFocus();
            QTest::keyClick(&list, Qt::Key_F10, Qt::ShiftModifier);
            return viewport->mapToGlobal(point);
        case Hold::MenuKey: {
            Select(list, row);
            const QPoint anywhere(1, 1);
            QContextMenuEvent key(QContextMenuEvent::Keyboard, anywhere, list.mapToGlobal(anywhere));
            QApplication::sendEvent(&list, &key);
            return viewport->mapToGlobal(point);
        }
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(150);
        m_touchScreen = QTest::createTouchDevice();
    }
    void cleanupTestCase() { delete m_touchScreen; }

    void init()
    {
        OPEN_STOCK_RIG(m_rig);
        QVERIFY(m_rig->MakeFolder(kFonts + "My Stuff"));
        QVERIFY(m_rig->MakeFile(kFonts + "a b.txt", 3));
    }
    void cleanup() { m_rig.reset(); }

    void holdOpensTheMenuOfWhatIsUnderIt_data()
    {
        QTest::addColumn<Hold>("how");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("menu");
        QTest::newRow("right button on a file row") << Hold::RightButton << kFileRow << kFileMenu;
        QTest::newRow("right button on a folder row") << Hold::RightButton << kFolderRow << kFolderMenu;
        QTest::newRow("right button on empty space") << Hold::RightButton << kEmptySpace << kEmptySpaceMenu;
        QTest::newRow("touch held on a file row") << Hold::Touch << kFileRow << kFileMenu;
        QTest::newRow("touch held on a folder row") << Hold::Touch << kFolderRow << kFolderMenu;
        QTest::newRow("touch held on empty space") << Hold::Touch << kEmptySpace << kEmptySpaceMenu;
        QTest::newRow("left button held on a file row") << Hold::LeftButton << kFileRow << kFileMenu;
        QTest::newRow("left button held on empty space") << Hold::LeftButton << kEmptySpace << kEmptySpaceMenu;
        QTest::newRow("menu key on a folder row") << Hold::MenuKey << kFolderRow << kFolderMenu;
        QTest::newRow("Shift+F10 on a file row") << Hold::ShiftF10 << kFileRow << kFileMenu;
    }

    // The menu opens under the finger with its corner there: lifting it inside the menu, at
    // once or later, after a tremble or a short slide, must not run the entry under it.
    void liftInsideTheOpenMenuChoosesNothing_data()
    {
        QTest::addColumn<Hold>("how");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("drift");
        QTest::addColumn<int>("wait");
        for (const Hold how : {Hold::Touch, Hold::LeftButton}) {
            const char* pointer = how == Hold::Touch ? "touch" : "left button";
            for (const int drift : {0, 3, 12}) {
                for (const int wait : {0, 400}) {
                    QTest::addRow("%s on a file row, %d px, after %d ms", pointer, drift, wait)
                        << how << kFileRow << drift << wait;
                }
            }
            QTest::addRow("%s on a folder row, 3 px", pointer) << how << kFolderRow << 3 << 0;
            QTest::addRow("%s on empty space, 3 px", pointer) << how << kEmptySpace << 3 << 0;
        }
    }
    void liftInsideTheOpenMenuChoosesNothing()
    {
        QFETCH(Hold, how);
        QFETCH(int, row);
        QFETCH(int, drift);
        QFETCH(int, wait);
        auto window = OpenListed();
        QVERIFY(window);
        QWidget* viewport = window->FileList().viewport();
        QWindow* handle = window->windowHandle();
        const QPoint point = PointOf(window->FileList(), row);
        const QPoint inWindow = viewport->mapTo(window.get(), point);
        QSignalSpy chosen(&window->FileList(), &CFileListCtrl::contextCommandChosen);

        LiftInsideMenu::Step move;
        LiftInsideMenu::Step lift;
        if (how == Hold::Touch) {
            move = [&](QPoint by) { QTest::touchEvent(viewport, m_touchScreen).move(0, point + by); };
            lift = [&](QPoint by) { QTest::touchEvent(viewport, m_touchScreen).release(0, point + by); };
        } else {
            move = [&](QPoint by) { QTest::mouseMove(handle, inWindow + by); };
            lift = [&](QPoint by) { QTest::mouseRelease(handle, Qt::LeftButton, {}, inWindow + by); };
        }
        LiftInsideMenu::Tap tap;
        if (how == Hold::Touch)
            tap = [&](QMenu& menu, QPoint at) {
                QTest::touchEvent(&menu, m_touchScreen).press(0, at);
                QTest::touchEvent(&menu, m_touchScreen).release(0, at);
            };
        else
            tap = [](QMenu& menu, QPoint at) { QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, {}, at); };
        LiftInsideMenu script(drift, wait, move, lift, tap);
        if (how == Hold::Touch)
            QTest::touchEvent(viewport, m_touchScreen).press(0, point);
        else
            QTest::mousePress(handle, Qt::LeftButton, {}, inWindow);
        QTRY_VERIFY(script.done);
        QVERIFY(script.openAfterLift);
        // Only the entry tapped afterwards ran: the next gesture is the person's again.
        QTRY_COMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), script.tappedId);
        QVERIFY(script.tappedId != 0);
    }
    void holdOpensTheMenuOfWhatIsUnderIt()
    {
        QFETCH(Hold, how);
        QFETCH(int, row);
        QFETCH(QString, menu);
        auto window = OpenListed();
        QVERIFY(window);
        // A row chosen before: holding on empty space must not offer it.
        Select(window->FileList(), kFileRow);

        PopupWatcher watcher;
        const QPoint expectedAt = HoldOn(*window, row, how, watcher);
        QTRY_VERIFY(watcher.entries.has_value());
        QCOMPARE(*watcher.entries, menu);
        // At the point, moved only as far as it takes to stay inside the window.
        const QRect bounds = WindowBounds(*window);
        QCOMPARE(watcher.shown.topLeft(), ShiftedInside(QRect(expectedAt, watcher.shown.size()), bounds).topLeft());
        QVERIFY(bounds.contains(watcher.shown));
    }

    void noMenuWhileNoFolderIsListed_data()
    {
        QTest::addColumn<bool>("separatorChosen");
        QTest::newRow("before any listing") << false;
        QTest::newRow("separator chosen") << true;
    }
    void noMenuWhileNoFolderIsListed()
    {
        QFETCH(bool, separatorChosen);
        auto window = separatorChosen ? OpenListed() : Open(*m_rig);
        QVERIFY(window);
        if (separatorChosen) {
            QVERIFY(Choose(*window, "-----Windows Folder-----"));
            QTRY_COMPARE(window->FileList().m_folderListed, 0);
        }
        PopupWatcher watcher;
        // The menu would run inside this call, so nothing can open later.
        HoldOn(*window, kEmptySpace, Hold::RightButton, watcher);
        QVERIFY(!watcher.entries.has_value());
    }

    void chosenEntryReachesTheWindow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("relists");
        QTest::newRow("file row: Quick View") << kFileRow << "Quick View" << 10013 << false;
        // Refresh All follows a folder rename, even a cancelled one.
        QTest::newRow("folder row: Rename Folder") << kFolderRow << "Rename Folder" << 10014 << true;
        QTest::newRow("empty space: Refresh lists again") << kEmptySpace << "Refresh" << 10010 << true;
    }
    void chosenEntryReachesTheWindow()
    {
        QFETCH(int, row);
        QFETCH(QString, entry);
        QFETCH(int, id);
        QFETCH(bool, relists);
        auto window = OpenListed();
        QVERIFY(window);
        QVERIFY(m_rig->MakeFile(kFonts + "new.txt", 1));
        const int started = m_rig->threading.workersStarted;
        QSignalSpy chosen(&window->FileList(), &CFileListCtrl::contextCommandChosen);
        // The viewer the file row opens is closed as soon as it is up.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [] {
            if (auto* viewer = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                viewer->reject();
        });
        closer.start(5);

        PopupWatcher watcher(entry);
        HoldOn(*window, row, Hold::RightButton, watcher);
        QTRY_COMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), id);
        if (relists) {
            QTRY_VERIFY(Listed(*window, {"My Stuff", "a b.txt", "new.txt"}));
        } else {
            QCOMPARE(m_rig->threading.workersStarted.load(), started);
            QVERIFY(Listed(*window, {"My Stuff", "a b.txt"}));
        }
        QVERIFY(m_rig->messageBox.shown.isEmpty());
    }

    void contextIdsPastTheItemsDoNothing_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("relists");
        QTest::newRow("10010 Refresh lists again") << 10010 << true;
        QTest::newRow("10016 does nothing") << 10016 << false;
        QTest::newRow("10100 does nothing") << 10100 << false;
        QTest::newRow("10101 is outside the range") << 10101 << false;
    }
    void contextIdsPastTheItemsDoNothing()
    {
        QFETCH(int, id);
        QFETCH(bool, relists);
        auto window = OpenListed();
        QVERIFY(window);
        const int started = m_rig->threading.workersStarted;
        window->OnContextCommand(id);
        QCOMPARE(m_rig->threading.workersStarted.load(), started + (relists ? 1 : 0));
        QTRY_VERIFY(Listed(*window, {"My Stuff", "a b.txt"}));
        QVERIFY(m_rig->messageBox.shown.isEmpty());
    }

    void openingARow_data()
    {
        QTest::addColumn<bool>("doubleTap");
        QTest::addColumn<int>("row");
        QTest::addColumn<std::optional<ShellRequest>>("request");
        const ShellRequest explorer{"\\Windows\\fexplore.exe", kFonts + "My Stuff", ShellFlags::None,
                                    ShowCommand::Normal};
        const ShellRequest file{kFonts + "a b.txt", "", ShellFlags::None, ShowCommand::Normal};
        using R = std::optional<ShellRequest>;
        QTest::newRow("double-tap on a folder row: explorer, path unquoted") << true << kFolderRow << R(explorer);
        QTest::newRow("Enter on a folder row") << false << kFolderRow << R(explorer);
        QTest::newRow("double-tap on a file row: the file itself") << true << kFileRow << R(file);
        QTest::newRow("Enter on a file row") << false << kFileRow << R(file);
        QTest::newRow("double-tap on empty space: nothing") << true << kEmptySpace << R();
        QTest::newRow("Enter with the mark on an unselected row: nothing") << false << kEmptySpace << R();
    }
    void openingARow()
    {
        QFETCH(bool, doubleTap);
        QFETCH(int, row);
        QFETCH(std::optional<ShellRequest>, request);
        auto window = OpenListed();
        QVERIFY(window);
        CFileListCtrl& list = window->FileList();
        const int entry = window->FolderBox().currentIndex();
        Select(list, kFileRow);
        if (doubleTap) {
            QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                               list.viewport()->mapTo(window.get(), PointOf(list, row)));
        } else {
            Select(list, row);
            QTest::keyClick(&list, Qt::Key_Return);
        }
        const QList<ShellRequest> expected = request ? QList<ShellRequest>{*request} : QList<ShellRequest>{};
        QCOMPARE(m_rig->shell.requests, expected);
        // Opening never moves the program itself.
        QCOMPARE(window->FolderBox().currentIndex(), entry);
        QCOMPARE(window->PathBox().text(), kFonts);
        QVERIFY(Listed(*window, {"My Stuff", "a b.txt"}));
        QVERIFY(m_rig->messageBox.shown.isEmpty());
    }

    // The real shell on a host without the desktop's opener: the person is told so.
    void doubleTapWithoutTheDesktopOpener()
    {
        QTemporaryDir programs;
        QVERIFY(programs.isValid());
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(programs.path()));
        const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
        LinuxShell shell(m_rig->Root(), m_rig->FileSystem(), m_rig->messageBox);
        const PlatformServices fakes = m_rig->Services();
        const PlatformServices services{fakes.messageBox, fakes.screen,     fakes.systemInfo,     fakes.softKeyboard,
                                        fakes.waitCursor, fakes.threading,  fakes.fileSystem,     fakes.specialFolders,
                                        shell,            fakes.filePicker, fakes.progressDialog, fakes.namePrompt};
        CMainDlg window(services);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.OnHideFolders();
        QVERIFY(Choose(window, "Fonts"));
        QTRY_VERIFY(Listed(window, {"My Stuff", "a b.txt"}));
        CFileListCtrl& list = window.FileList();
        Select(list, kFileRow);

        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {},
                           list.viewport()->mapTo(&window, PointOf(list, kFileRow)));
        QCOMPARE(m_rig->messageBox.shown.size(), 1);
        QCOMPARE(m_rig->messageBox.shown[0].text,
                 QStringLiteral("\"a b.txt\" cannot be opened: the desktop's opener, xdg-open, is missing."));
        QCOMPARE(m_rig->messageBox.shown[0].buttons, MessageButtons::Ok);
    }

private:
    std::unique_ptr<MainWindowRig> m_rig;
    QPointingDevice* m_touchScreen = nullptr;
};

QTEST_MAIN(TestListCommands)
#include "tst_listcommands.moc"

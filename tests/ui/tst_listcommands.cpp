#include "MainWindowRig.h"
#include "WindowSteps.h"
#include "app/Globals.h"
#include "ui/CFileListCtrl.h"
#include "ui/CMainDlg.h"
#include "ui/CommandIds.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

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

enum class Hold { RightButton, Touch, MenuKey };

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
    QPoint shownAt;

private:
    void Look()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || entries)
            return;
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
            if (!m_choose.isEmpty() && action->text() == m_choose)
                action->trigger();
        }
        entries = texts.join(u'|');
        shownAt = menu->pos();
        menu->close();
    }

    QString m_choose;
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
        m_rig = std::make_unique<MainWindowRig>();
        if (!m_rig->IsReady())
            QSKIP(qPrintable(m_rig->Problem()));
        QVERIFY(m_rig->MakeStockFolders());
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
        QTest::newRow("menu key on a folder row") << Hold::MenuKey << kFolderRow << kFolderMenu;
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
        QCOMPARE(watcher.shownAt, expectedAt);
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

private:
    std::unique_ptr<MainWindowRig> m_rig;
    QPointingDevice* m_touchScreen = nullptr;
};

QTEST_MAIN(TestListCommands)
#include "tst_listcommands.moc"

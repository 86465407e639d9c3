// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"
#include "WindowSteps.h"
#include "base/Globals.h"
#include "support/MenuNames.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/menus/MenuBarAccess.h"
#include "ui/menus/Mnemonic.h"
#include "ui/menus/PopupBounds.h"
#include "ui/window/CMainDlg.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStringList>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <atomic>
#include <memory>
#include <optional>

using namespace WindowSteps;

namespace {

// Where a keyboard's keys go: the window that has the focus (an open popup's), else the
// main window.
QWindow* KeyTarget(const CMainDlg& window)
{
    QWindow* focused = QGuiApplication::focusWindow();
    return focused ? focused : window.windowHandle();
}

// Presses keys as a person types them: "F10 Down Right", "Alt+T O I".
void Press(const CMainDlg& window, const QString& keys)
{
    const QStringList names = keys.split(u' ', Qt::SkipEmptyParts);
    for (const QString& name : names) {
        const QKeySequence key = QKeySequence::fromString(name, QKeySequence::PortableText);
        QTest::keySequence(KeyTarget(window), key);
    }
}

QString Describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QMenu* OpenPopup()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QString ActiveEntry(const QMenu& menu)
{
    return menu.activeAction() ? WithoutMnemonic(menu.activeAction()->text()) : QString();
}

// The text an entry is painted with, as the style gets it: "Cut File\tCtrl+X" when the key
// is shown beside it. initStyleOption is protected; its member pointer is QMenu's own.
class PaintedMenu : public QMenu {
public:
    static constexpr auto kStyleOption = &PaintedMenu::initStyleOption;
};

QString PaintedText(const QMenu& menu, const QAction& action)
{
    QStyleOptionMenuItem option;
    (menu.*PaintedMenu::kStyleOption)(&option, &action);
    return WithoutMnemonic(option.text);
}

// Reads the painted entries of the next popup menu, "-" for a separator, then closes it: the
// list's menu runs its own event loop, so the test looks from a timer.
class PopupReader : public QObject {
public:
    PopupReader()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            QMenu* menu = OpenPopup();
            if (!menu || entries)
                return;
            QStringList texts;
            for (const QAction* action : menu->actions())
                texts.append(action->isSeparator() ? QStringLiteral("-") : PaintedText(*menu, *action));
            entries = texts.join(u'|');
            menu->close();
        });
        m_poll.start(5);
    }

    std::optional<QString> entries;

private:
    QTimer m_poll;
};

enum class Before { Nothing, FoldersShown, FileOnClipboard };

}  // namespace

Q_DECLARE_METATYPE(ScreenSize)
Q_DECLARE_METATYPE(Before)

// The main window driven by the keyboard alone.
class TestKeyboardMenus : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CMainDlg> OpenListed(ScreenSize screen = {480, 640})
    {
        m_rig->screen.Set(screen);
        auto window = Open(*m_rig, QStringLiteral("\\Windows\\Fonts\\"));
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()) ||
            !QTest::qWaitFor([&] { return Listed(*window, {"a.txt"}); }))
            return nullptr;
        window->FileList().setCurrentIndex(window->FileList().model()->index(0, 0));
        return window;
    }

private slots:
    void init()
    {
        OPEN_STOCK_RIG(m_rig);
        QVERIFY(m_rig->MakeFile("\\Windows\\Fonts\\a.txt", 3));
        QVERIFY(m_rig->MakeFolder("\\Windows\\Fonts\\Old"));
    }
    void cleanup() { m_rig.reset(); }

    // As on every desktop: F10 opens the first drop-down, the arrows walk the entries, the
    // sub-menus and the other drop-down, and every menu opens inside the window.
    void f10OpensTheBarAndArrowsWalkIt_data()
    {
        QTest::addColumn<ScreenSize>("screen");
        QTest::newRow("240x320") << ScreenSize{240, 320};
        QTest::newRow("480x640") << ScreenSize{480, 640};
    }
    void f10OpensTheBarAndArrowsWalkIt()
    {
        QFETCH(ScreenSize, screen);
        auto window = OpenListed(screen);
        QVERIFY(window);
        window->FileList().setFocus();
        QMenuBar* bar = MenuBarOf(*window);
        QMenu* menu = bar->actions().at(0)->menu();
        QMenu* tools = bar->actions().at(1)->menu();
        QMenu* folder = menu->actions().at(2)->menu();
        const QRect bounds = WindowBounds(*window);
        const auto inside = [&](const QMenu* shown) {
            return QString(bounds.contains(shown->geometry()) ? "inside" : "outside") + ' ' +
                   Describe(shown->geometry()) + " of " + Describe(bounds);
        };

        Press(*window, "F10");
        QTRY_COMPARE(OpenPopup(), menu);
        QVERIFY(menu->isVisible());
        QVERIFY2(bounds.contains(menu->geometry()), qPrintable(inside(menu)));
        QCOMPARE(bar->activeAction(), bar->actions().at(0));

        Press(*window, "Down");
        QCOMPARE(ActiveEntry(*menu), QStringLiteral("Explore Path"));
        Press(*window, "Down Right");
        QTRY_COMPARE(OpenPopup(), folder);
        QVERIFY2(bounds.contains(folder->geometry()), qPrintable(inside(folder)));
        QCOMPARE(ActiveEntry(*folder), QStringLiteral("Hide Folders"));
        Press(*window, "Left");
        QTRY_COMPARE(OpenPopup(), menu);
        QVERIFY(!folder->isVisible());
        QCOMPARE(ActiveEntry(*menu), QStringLiteral("Folder"));

        Press(*window, "Down Down Right");
        QTRY_COMPARE(OpenPopup(), tools);
        QVERIFY(!menu->isVisible());
        QVERIFY2(bounds.contains(tools->geometry()), qPrintable(inside(tools)));
        QCOMPARE(bar->activeAction(), bar->actions().at(1));

        // Escape closes the menu; the next, stray one leaves the window as it is.
        Press(*window, "Esc");
        QTRY_VERIFY(!tools->isVisible());
        Press(*window, "Esc Esc");
        QVERIFY(window->isVisible());
        QVERIFY(!OpenPopup());
    }

    // The commands that had no key: each is a few underlined letters away, from F10 or from
    // Alt and the drop-down's letter.
    void commandsWithoutKeysAreReachedByLetters_data()
    {
        QTest::addColumn<Before>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("id");
        namespace Id = CommandId;
        QTest::newRow("Explore Path") << Before::Nothing << "F10 E" << Id::ExplorePath;
        QTest::newRow("Hide Folders") << Before::Nothing << "F10 F H" << Id::HideFolders;
        QTest::newRow("Create Folder") << Before::FoldersShown << "F10 F C" << Id::CreateFolder;
        QTest::newRow("Refresh All") << Before::Nothing << "F10 R A" << Id::RefreshAll;
        QTest::newRow("About") << Before::Nothing << "F10 A" << Id::About;
        QTest::newRow("Create Shortcut") << Before::Nothing << "F10 Right S" << Id::CreateShortcut;
        QTest::newRow("Quick View") << Before::Nothing << "Alt+T O Q" << Id::QuickView;
        QTest::newRow("Open With ...") << Before::Nothing << "Alt+T O O" << Id::OpenWith;
        QTest::newRow("Open With IE") << Before::Nothing << "Alt+T O I" << Id::OpenWithIE;
        QTest::newRow("Open With WMP") << Before::Nothing << "Alt+T O M" << Id::OpenWithWMP;
        QTest::newRow("Open With Word") << Before::Nothing << "Alt+T O W" << Id::OpenWithWord;
        QTest::newRow("Add File From ...") << Before::Nothing << "Alt+T M A" << Id::AddFileFrom;
        QTest::newRow("Move File From ...") << Before::Nothing << "Alt+T M F" << Id::MoveFileFrom;
        QTest::newRow("Copy File To ...") << Before::Nothing << "Alt+T M T" << Id::CopyFileTo;
        QTest::newRow("Move File To ...") << Before::Nothing << "Alt+T M M" << Id::MoveFileTo;
        QTest::newRow("Paste As Shortcut") << Before::FileOnClipboard << "Alt+T C S" << Id::PasteAsShortcut;
    }
    void commandsWithoutKeysAreReachedByLetters()
    {
        QFETCH(Before, before);
        QFETCH(QString, keys);
        QFETCH(int, id);
        auto window = OpenListed();
        QVERIFY(window);
        window->FileList().setFocus();
        QTRY_VERIFY(window->FileList().hasFocus());
        if (before == Before::FoldersShown) {
            window->OnHideFolders();
            QTRY_VERIFY(Listed(*window, {"Old", "a.txt"}) || Listed(*window, {"a.txt", "Old"}));
        } else if (before == Before::FileOnClipboard) {
            Press(*window, "Ctrl+C");
            QVERIFY(window->FileList().ClipboardHoldsFile());
        }
        const MenuBarAccess bar(*MenuBarOf(*window));
        QSignalSpy chosen(bar.FindItem(id), &QAction::triggered);
        // Quick View is a real dialog: the person closes it again.
        QTimer closeViewer;
        connect(&closeViewer, &QTimer::timeout, window.get(), [&] {
            if (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog != window.get())
                dialog->close();
        });
        closeViewer.start(5);

        Press(*window, keys);
        QTRY_COMPARE(chosen.count(), 1);
        QVERIFY(!OpenPopup());
    }

    // The tap-and-hold menu shows the bar's key beside each entry the bar has a key for.
    void holdMenuShowsTheBarsKeys_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("painted");
        QTest::newRow("file row") << "a.txt"
                                  << "Open With ...|-|Quick View|-|Delete File\tDel|Rename File\tF2|-|"
                                     "Copy File To ...|Move File To ...|-|Cut File\tCtrl+X|Copy File\tCtrl+C";
        QTest::newRow("folder row") << "Old" << "Open With ...|-|Delete Folder\tDel|Rename Folder\tF2";
        QTest::newRow("no row, file on the clipboard")
            << "" << "Create Folder|-|Add File From ...|-|Move File From ...|-|Paste File\tCtrl+V|"
                     "Paste File As Shortcut|-|Refresh\tF5";
    }
    void holdMenuShowsTheBarsKeys()
    {
        QFETCH(QString, row);
        QFETCH(QString, painted);
        auto window = OpenListed();
        QVERIFY(window);
        CFileListCtrl& list = window->FileList();
        list.setFocus();
        QTRY_VERIFY(list.hasFocus());
        Press(*window, "Ctrl+C");
        window->OnHideFolders();
        QTRY_VERIFY(Column(list, 0).contains("Old") && g_listingBusy == 0);
        const int at = Column(list, 0).indexOf(row);
        if (at >= 0)
            list.setCurrentIndex(list.model()->index(at, 0));
        else
            list.selectionModel()->clearSelection();

        PopupReader reader;
        Press(*window, "Shift+F10");
        QTRY_VERIFY(reader.entries);
        QCOMPARE(*reader.entries, painted);
    }

    // Escape with nothing open is a key meant for a menu or a question that has already
    // gone: the window stays, whichever control has the focus.
    void strayEscapeLeavesTheWindowOpen_data()
    {
        QTest::addColumn<Control>("control");
        QTest::newRow("folder box") << Control::FolderBox;
        QTest::newRow("path box") << Control::PathBox;
        QTest::newRow("file list") << Control::FileList;
    }
    void strayEscapeLeavesTheWindowOpen()
    {
        QFETCH(Control, control);
        auto window = OpenListed();
        QVERIFY(window);
        QWidget& focused = ControlOf(*window, control);
        focused.setFocus();
        QTRY_VERIFY(focused.hasFocus());
        window->setResult(-1);

        Press(*window, QStringLiteral("Esc Esc"));
        QVERIFY(window->isVisible());
        QCOMPARE(window->result(), -1);
        // The window still answers its keys.
        QTest::keyClick(&focused, Qt::Key_F2);
        QCOMPARE(m_rig->namePrompt.asked.size(), 1);
    }

    void ctrlQStillEnds()
    {
        auto window = OpenListed();
        QVERIFY(window);
        window->FileList().setFocus();
        Press(*window, QStringLiteral("Ctrl+Q"));
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
    }

private:
    std::unique_ptr<MainWindowRig> m_rig;
};

QTEST_MAIN(TestKeyboardMenus)
#include "tst_keyboardmenus.moc"

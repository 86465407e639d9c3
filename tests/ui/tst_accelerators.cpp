// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"
#include "WindowSteps.h"
#include "support/MenuNames.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"
#include "ui/menus/MenuBarAccess.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace WindowSteps;

// The menu bar's keys, pressed with the focus on each control of the main window, over a
// listed folder with its file selected.
class TestAccelerators : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CMainDlg> OpenWithFileSelected()
    {
        auto window = Open(*m_rig);
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()) || !Choose(*window, "Fonts") ||
            !QTest::qWaitFor([&] { return Listed(*window, {"a.txt"}); }))
            return nullptr;
        window->FileList().setCurrentIndex(window->FileList().model()->index(0, 0));
        m_bar = std::make_unique<MenuBarAccess>(*MenuBarOf(*window));
        return window;
    }

private slots:
    void init()
    {
        OPEN_STOCK_RIG(m_rig);
        QVERIFY(m_rig->MakeFile("\\Windows\\Fonts\\a.txt", 3));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
    void cleanup()
    {
        m_bar.reset();
        m_rig.reset();
    }

    void keysReachTheirCommandsFromEveryControl_data()
    {
        QTest::addColumn<Control>("control");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<int>("id");
        const struct {
            const char* name;
            QKeySequence key;
            int id;
        } keys[] = {
            {"Ctrl+C Copy File", QKeySequence(Qt::CTRL | Qt::Key_C), CommandId::CopyFile},
            {"Ctrl+X Cut File", QKeySequence(Qt::CTRL | Qt::Key_X), CommandId::CutFile},
            {"Del Delete Item", QKeySequence(Qt::Key_Delete), CommandId::DeleteItem},
            {"F2 Rename Item", QKeySequence(Qt::Key_F2), CommandId::RenameItem},
            {"F5 Refresh File List", QKeySequence(Qt::Key_F5), CommandId::RefreshFileList},
        };
        const struct {
            const char* name;
            Control control;
        } controls[] = {
            {"folder box", Control::FolderBox},
            {"path box", Control::PathBox},
            {"file list", Control::FileList},
        };
        for (const auto& key : keys) {
            for (const auto& control : controls) {
                QTest::addRow("%s in the %s", key.name, control.name) << control.control << key.key << key.id;
            }
        }
    }
    void keysReachTheirCommandsFromEveryControl()
    {
        QFETCH(Control, control);
        QFETCH(QKeySequence, key);
        QFETCH(int, id);
        auto window = OpenWithFileSelected();
        QVERIFY(window);
        QSignalSpy triggered(m_bar->FindItem(id), &QAction::triggered);
        QWidget& focused = ControlOf(*window, control);
        focused.setFocus();
        QTRY_VERIFY(focused.hasFocus());

        QTest::keySequence(&focused, key);
        QCOMPARE(triggered.count(), 1);
        // The control kept nothing of the key for itself.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    // A greyed command's key does nothing, and the control does not take it either; the path
    // box's own Copy stays on its context menu.
    void greyedCommandsKeyDoesNothing_data()
    {
        QTest::addColumn<Control>("control");
        QTest::newRow("path box") << Control::PathBox;
        QTest::newRow("file list") << Control::FileList;
    }
    void greyedCommandsKeyDoesNothing()
    {
        QFETCH(Control, control);
        auto window = OpenWithFileSelected();
        QVERIFY(window);
        QAction* copy = m_bar->FindItem(CommandId::CopyFile);
        copy->setEnabled(false);
        QSignalSpy triggered(copy, &QAction::triggered);
        QWidget& focused = ControlOf(*window, control);
        focused.setFocus();
        window->PathBox().selectAll();
        QTRY_VERIFY(focused.hasFocus());

        QTest::keyClick(&focused, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void anotherWindowKeepsItsKeys()
    {
        auto window = OpenWithFileSelected();
        QVERIFY(window);
        QSignalSpy triggered(m_bar->FindItem(CommandId::CopyFile), &QAction::triggered);
        QDialog dialog(window.get());
        auto* edit = new QLineEdit(QStringLiteral("dialog text"), &dialog);
        (new QVBoxLayout(&dialog))->addWidget(edit);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        edit->setFocus();
        edit->selectAll();

        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("dialog text"));
    }

private:
    std::unique_ptr<MainWindowRig> m_rig;
    std::unique_ptr<MenuBarAccess> m_bar;
};

QTEST_MAIN(TestAccelerators)
#include "tst_accelerators.moc"

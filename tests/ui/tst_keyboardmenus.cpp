// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"
#include "WindowSteps.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QStringList>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace WindowSteps;

namespace {

enum class Control { FolderBox, PathBox, FileList };

QWidget& ControlOf(CMainDlg& window, Control control)
{
    switch (control) {
    case Control::FolderBox: return window.FolderBox();
    case Control::PathBox: return window.PathBox();
    case Control::FileList: return window.FileList();
    }
    return window;
}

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

}  // namespace

Q_DECLARE_METATYPE(Control)

// The main window driven by the keyboard alone.
class TestKeyboardMenus : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CMainDlg> OpenListed()
    {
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
        m_rig = std::make_unique<MainWindowRig>();
        if (!m_rig->IsReady())
            QSKIP(qPrintable(m_rig->Problem()));
        QVERIFY(m_rig->MakeStockFolders());
        QVERIFY(m_rig->MakeFile("\\Windows\\Fonts\\a.txt", 3));
    }
    void cleanup() { m_rig.reset(); }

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

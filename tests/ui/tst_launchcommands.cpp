// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"
#include "WindowSteps.h"
#include "base/Globals.h"
#include "support/MenuNames.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"
#include "platform/desktop/DeviceFilePicker.h"

#include <QApplication>
#include <QTimer>

#include <QLineEdit>
#include <QtTest>

#include <atomic>
#include <memory>
#include <optional>

using namespace WindowSteps;

namespace {

const QString kFonts = QStringLiteral("\\Windows\\Fonts\\");
const QString kViewer = QStringLiteral("\\Windows\\viewer.exe");

enum class Row { Folder, File, ReadOnly, None };
enum class Launcher { OpenWithIE, OpenWithWMP, OpenWithWord, OpenWith, OpenWithFromHold };

ShellRequest Launch(const QString& program, const QString& parameters)
{
    return {program, parameters, ShellFlags::NoErrorMessage, ShowCommand::Normal};
}

}  // namespace

Q_DECLARE_METATYPE(Row)
Q_DECLARE_METATYPE(Launcher)

// The Open With commands and Explore Path in the real window over Fonts, listed with folders
// shown: a folder "My Stuff", a file "a b.htm" and a file "locked.dat" shown as "Read-Only".
class TestLaunchCommands : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CMainDlg> OpenListed()
    {
        auto window = Open(*m_rig);
        window->OnHideFolders();
        if (!Choose(*window, "Fonts"))
            return nullptr;
        if (!QTest::qWaitFor([&] { return Column(window->FileList(), 0).size() == 3; }))
            return nullptr;
        CFileListCtrl& list = window->FileList();
        list.SetItemText(RowOf(list, "locked.dat"), 1, "Read-Only");
        return window;
    }

    static int RowOf(const CFileListCtrl& list, const QString& name)
    {
        return static_cast<int>(Column(list, 0).indexOf(name));
    }

    static void Select(CFileListCtrl& list, Row row)
    {
        static const QHash<Row, QString> names{
            {Row::Folder, "My Stuff"}, {Row::File, "a b.htm"}, {Row::ReadOnly, "locked.dat"}};
        if (row == Row::None) {
            list.setCurrentIndex(list.model()->index(RowOf(list, "a b.htm"), 0));
            list.selectionModel()->clearSelection();
            return;
        }
        list.setCurrentIndex(list.model()->index(RowOf(list, names[row]), 0));
    }

    static void Run(CMainDlg& window, Launcher command)
    {
        switch (command) {
        case Launcher::OpenWithIE:
            return window.OnOpenWithIE();
        case Launcher::OpenWithWMP:
            return window.OnOpenWithWMP();
        case Launcher::OpenWithWord:
            return window.OnOpenWithWord();
        case Launcher::OpenWith:
            return window.OnOpenWith();
        case Launcher::OpenWithFromHold:
            return window.OnContextCommand(CommandId::Context::OpenWith);
        }
    }

private slots:
    void init()
    {
        OPEN_STOCK_RIG(m_rig);
        QVERIFY(m_rig->MakeFolder(kFonts + "My Stuff"));
        QVERIFY(m_rig->MakeFile(kFonts + "a b.htm", 3));
        QVERIFY(m_rig->MakeFile(kFonts + "locked.dat", 3));
        g_lastProgramDir = QStringLiteral("\\");
    }
    void cleanup() { m_rig.reset(); }

    void openWith_data()
    {
        QTest::addColumn<Launcher>("command");
        QTest::addColumn<Row>("row");
        QTest::addColumn<QList<ShellRequest>>("started");

        const QString file = kFonts + "a b.htm";
        const QString locked = kFonts + "locked.dat";
        using Requests = QList<ShellRequest>;
        QTest::newRow("IE on a file: file:// and the path, unquoted")
            << Launcher::OpenWithIE << Row::File << Requests{Launch("\\Windows\\iexplore.exe", "file://" + file)};
        QTest::newRow("WMP on a file") << Launcher::OpenWithWMP << Row::File
                                       << Requests{Launch("\\Windows\\wmplayer.exe", file)};
        QTest::newRow("Word on a file") << Launcher::OpenWithWord << Row::File
                                        << Requests{Launch("\\Windows\\pword.exe", file)};
        QTest::newRow("Word on a Read-Only row: a file") << Launcher::OpenWithWord << Row::ReadOnly
                                                         << Requests{Launch("\\Windows\\pword.exe", locked)};
        QTest::newRow("IE on a folder: nothing") << Launcher::OpenWithIE << Row::Folder << Requests{};
        QTest::newRow("WMP on a folder: nothing") << Launcher::OpenWithWMP << Row::Folder << Requests{};
        QTest::newRow("Word on a folder: nothing") << Launcher::OpenWithWord << Row::Folder << Requests{};
        QTest::newRow("IE without a selected row: nothing") << Launcher::OpenWithIE << Row::None << Requests{};
        QTest::newRow("Open With ... on a file") << Launcher::OpenWith << Row::File << Requests{Launch(kViewer, file)};
        QTest::newRow("Open With ... on a Read-Only row") << Launcher::OpenWith << Row::ReadOnly
                                                         << Requests{Launch(kViewer, locked)};
        QTest::newRow("Open With ... on a folder: its path without a trailing backslash")
            << Launcher::OpenWithFromHold << Row::Folder << Requests{Launch(kViewer, kFonts + "My Stuff")};
        QTest::newRow("Open With ... without a selected row: no picker, nothing")
            << Launcher::OpenWith << Row::None << Requests{};
    }
    void openWith()
    {
        QFETCH(Launcher, command);
        QFETCH(Row, row);
        QFETCH(QList<ShellRequest>, started);
        auto window = OpenListed();
        QVERIFY(window);
        Select(window->FileList(), row);
        m_rig->filePicker.script = {kViewer};
        const QString pathBox = window->PathBox().text();

        Run(*window, command);
        QCOMPARE(m_rig->shell.requests, started);
        const bool picks = command == Launcher::OpenWith || command == Launcher::OpenWithFromHold;
        QCOMPARE(m_rig->filePicker.asked.size(), picks && row != Row::None ? 1 : 0);
        // The window is left as it was.
        QCOMPARE(window->PathBox().text(), pathBox);
        QCOMPARE(Column(window->FileList(), 0).size(), 3);
    }

    void openWithPickerCancelled()
    {
        auto window = OpenListed();
        QVERIFY(window);
        Select(window->FileList(), Row::File);
        window->OnOpenWith();
        QCOMPARE(m_rig->filePicker.asked.size(), 1);
        QCOMPARE(m_rig->filePicker.asked[0].request.owner.data(), window.get());
        QVERIFY(m_rig->shell.requests.isEmpty());
    }

    void explorePath()
    {
        auto window = Open(*m_rig);
        QVERIFY(window->PathBox().text().isEmpty());
        window->OnExplorePath();
        QVERIFY(m_rig->shell.requests.isEmpty());

        QVERIFY(Choose(*window, "Fonts"));
        QTRY_COMPARE(window->PathBox().text(), kFonts);
        window->OnExplorePath();
        const ShellRequest explorer{"\\Windows\\fexplore.exe", kFonts, ShellFlags::None, ShowCommand::Normal};
        QCOMPARE(m_rig->shell.requests, QList<ShellRequest>{explorer});
    }

    // The real picker: closing it gives the window its activation back while the activation
    // refresh is still held off, so the catalogue is not rebuilt.
    void returningFromTheRealPickerRebuildsNothing()
    {
        const PlatformServices fakes = m_rig->Services();
        DeviceFilePicker picker(fakes.fileSystem, fakes.messageBox);
        const PlatformServices services{fakes.messageBox, fakes.screen,    fakes.systemInfo,     fakes.softKeyboard,
                                        fakes.waitCursor, fakes.threading, fakes.fileSystem,     fakes.specialFolders,
                                        fakes.shell,      picker,                fakes.progressDialog,  fakes.namePrompt};
        CMainDlg window(services);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(Choose(window, "Fonts"));
        QTRY_COMPARE(Column(window.FileList(), 0).size(), 2);
        QTRY_COMPARE(g_listingBusy.load(), 0);
        Select(window.FileList(), Row::File);
        const int workers = m_rig->threading.workersStarted;

        bool pickerShown = false;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &window) {
                pickerShown = true;
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        });
        closer.start(10);
        window.OnOpenWith();
        closer.stop();

        QVERIFY(pickerShown);
        QVERIFY(window.isActiveWindow());
        QCOMPARE(m_rig->threading.workersStarted.load(), workers);
        QCOMPARE(g_refreshOnActivate.load(), 1);
        QVERIFY(m_rig->shell.requests.isEmpty());
    }

private:
    std::unique_ptr<MainWindowRig> m_rig;
};

QTEST_MAIN(TestLaunchCommands)
#include "tst_launchcommands.moc"

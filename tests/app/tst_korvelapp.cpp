#include "app/CKorvelApp.h"
#include "base/Globals.h"
#include "platform/desktop/DesktopScreen.h"
#include "platform/desktop/LinuxSystemInfo.h"
#include "platform/PlatformServices.h"
#include "platform/desktop/QtSoftKeyboard.h"
#include "platform/desktop/QtThreading.h"
#include "platform/desktop/QtWaitCursor.h"
#include "platform/devicefs/StockSpecialFolders.h"
#include "support/FakeMessageBox.h"
#include "support/FakeFilePicker.h"
#include "support/FakeNamePrompt.h"
#include "support/FakeProgressDialog.h"
#include "support/FakeShell.h"
#include "support/TempDevice.h"
#include "ui/window/CMainDlg.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs check on the main window once it is up and initialised, then closes it.
void InspectMainWindowThenClose(const std::function<void(CMainDlg&)>& check)
{
    QTimer::singleShot(0, [check] {
        auto* app = static_cast<CKorvelApp*>(QCoreApplication::instance());
        CMainDlg* window = app->MainWindow();
        if (!window || !window->isVisible() || !g_refreshOnActivate.load()) {
            InspectMainWindowThenClose(check);
            return;
        }
        check(*window);
        window->close();
    });
}

}  // namespace

class TestKorvelApp : public QObject {
    Q_OBJECT

private slots:
    void titleIsKorvel();
    void runsTheMainWindowUntilItCloses_data();
    void runsTheMainWindowUntilItCloses();
};

void TestKorvelApp::titleIsKorvel()
{
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Korvel"));
}

void TestKorvelApp::runsTheMainWindowUntilItCloses_data()
{
    QTest::addColumn<QString>("argumentText");
    QTest::addColumn<QString>("shownPath");

    QTest::newRow("start path -> its entry chosen") << R"(-P "\WINDOWS\")" << R"(\windows\)";
    QTest::newRow("no arguments -> nothing chosen") << "" << "";
    QTest::newRow("bad command line -> ignored") << R"(-p \Windows\)" << "";
}

void TestKorvelApp::runsTheMainWindowUntilItCloses()
{
    QFETCH(QString, argumentText);
    QFETCH(QString, shownPath);

    TempDevice device;
    if (!device.IsValid())
        QSKIP("the temporary device root could not be made");
    QVERIFY(device.MakeFolder("Windows"));

    FakeMessageBox messageBox;
    DesktopScreen screen(ScreenSize{240, 320});
    LinuxSystemInfo systemInfo;
    QtSoftKeyboard softKeyboard;
    QtWaitCursor waitCursor;
    QtThreading threading;
    StockSpecialFolders specialFolders;
    FakeShell shell;
    FakeFilePicker filePicker;
    FakeProgressDialog progressDialog;
    FakeNamePrompt namePrompt;
    const PlatformServices services{messageBox, screen,     systemInfo,     softKeyboard,
                                    waitCursor, threading,  device.Fs(),    specialFolders,
                                    shell,      filePicker, progressDialog, namePrompt};

    QString seenPath = QStringLiteral("(window never inspected)");
    int seenSelection = -2;
    QSize seenSize;
    QStringList seenActions;
    InspectMainWindowThenClose([&](CMainDlg& window) {
        seenPath = window.PathBox().text();
        seenSelection = window.FolderBox().currentIndex();
        seenSize = window.size();
        for (const QAction* action : window.actions())
            seenActions.append(action->text());
    });

    auto* app = static_cast<CKorvelApp*>(QCoreApplication::instance());
    QVERIFY(!app->InitInstance(services, argumentText, screen));

    QCOMPARE(seenPath, shownPath);
    QCOMPARE(seenSelection >= 0, !shownPath.isEmpty());
    QCOMPARE(seenSize, QSize(240, 320));
    QVERIFY(seenActions.contains(QStringLiteral("Rotate")));
    QVERIFY(app->MainWindow() == nullptr);
}

int main(int argc, char** argv)
{
    CKorvelApp app(argc, argv);
    TestKorvelApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_korvelapp.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CKorvelApp.h"
#include "app/RealPlatform.h"
#include "base/Globals.h"
#include "support/FakeMessageBox.h"
#include "support/TempDevice.h"
#include "ui/window/CMainDlg.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <atomic>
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

    RealPlatform platform(device.Root(), ScreenSize{240, 320}, QtThreading::LeftBehind::Detach);
    FakeMessageBox messageBox;
    const PlatformServices services = platform.Services(messageBox, platform.softKeyboard);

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
    QVERIFY(!app->InitInstance(services, argumentText, platform.screen));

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

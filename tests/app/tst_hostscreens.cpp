// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CKorvelApp.h"
#include "app/RealPlatform.h"
#include "base/Globals.h"
#include "support/FakeMessageBox.h"
#include "support/TempDevice.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"

#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <functional>

// The real window on host screens of several sizes (the offscreen platform, which frames its
// windows with a thin border): the window stands for the device's screen, fits the host's screen
// with its frame, and lays itself out for the device's screen, not for what is left of the host.
// The host's screen is KORVEL_TEST_HOST_SCREEN (WxH); each size has its own CTest entry.
class TestHostScreens : public QObject {
    Q_OBJECT

private slots:
    void windowFitsTheHostAndKeepsTheDeviceScale_data();
    void windowFitsTheHostAndKeepsTheDeviceScale();
};

namespace {

// Splits the value at a lower-case x: "1024x600" gives 1024 by 600, while an unset variable, or
// one without exactly two parts, gives 480 by 640. Both main() and the row builder ask here, so
// the configured screen and the rows chosen for it agree.
QSize HostScreenAsked()
{
    const QByteArrayList sides = qgetenv("KORVEL_TEST_HOST_SCREEN").split('x');
    return sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize(480, 640);
}

// Runs check on the main window once it is up and initialised, then closes it.
void InspectMainWindowThenClose(const std::function<void(CMainDlg&)>& check)
{
    // The timer waits for the event loop, so this is called before InitInstance() and fires while
    // that runs. The lambda keeps its own copy of check, but what check refers to must live until
    // then.
    QTimer::singleShot(0, [check] {
        auto* app = static_cast<CKorvelApp*>(QCoreApplication::instance());
        CMainDlg* window = app->MainWindow();
        // The order matters: the null test guards the rest, and a visible top-level window has the
        // native handle that isExposed() is asked of.
        if (!window || !window->isVisible() || !g_refreshOnActivate.load() ||
            !window->windowHandle()->isExposed()) {
            // Tries again through a new timer, so the event loop can do the start-up work between
            // tries. There is no limit on the tries.
            InspectMainWindowThenClose(check);
            return;
        }
        check(*window);
        // InitInstance() returns once the window has closed, so without this the test would not
        // get to its comparisons.
        window->close();
    });
}

QRect GlobalRect(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

}  // namespace

void TestHostScreens::windowFitsTheHostAndKeepsTheDeviceScale_data()
{
    QTest::addColumn<QSize>("device");  // empty: the host's whole screen (--screen=full)
    QTest::addColumn<bool>("turned");   // Ctrl+R once the window is up
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("nameColumn");

    // The offscreen platform's frame is 2 pixels on every side.
    const QSize host = HostScreenAsked();
    // The rows hold for one host size each, since the expected client depends on it; another size
    // adds no rows.
    if (host == QSize(480, 640)) {
        // The frame takes 2 pixels from both ends of a side: 480 - 4 = 476 and 640 - 4 = 636. The
        // name column stays at 270, as for an uncut 480x640 device.
        QTest::newRow("480x640 host, its whole screen: 2.0 from the screen, not the client")
            << QSize() << false << QSize(476, 636) << 270;
        QTest::newRow("480x640 host, 480x640 device: cut to fit, still 2.0")
            << QSize(480, 640) << false << QSize(476, 636) << 270;
        // Turned, the device is 640x480: the width is cut to 476, but 480 is below the 636 left
        // for the height and stays.
        QTest::newRow("480x640 host, 480x640 device turned: 640 wide cut to fit")
            << QSize(480, 640) << true << QSize(476, 480) << 270;
        QTest::newRow("480x640 host, 240x320 device: as it is") << QSize(240, 320) << false << QSize(240, 320) << 135;
    } else if (host == QSize(1024, 600)) {
        QTest::newRow("1024x600 host, 480x640 device: height cut to fit")
            << QSize(480, 640) << false << QSize(480, 596) << 270;
        // Upright only 600 - 4 = 596 of the height would fit; turned, 640x480 fits whole.
        QTest::newRow("1024x600 host, 480x640 device turned: whole again")
            << QSize(480, 640) << true << QSize(640, 480) << 270;
        QTest::newRow("1024x600 host, 640x480 device: as it is") << QSize(640, 480) << false << QSize(640, 480) << 270;
        QTest::newRow("1024x600 host, 320x320 device: as it is")
            << QSize(320, 320) << false << QSize(320, 320) << 179;
    }
}

void TestHostScreens::windowFitsTheHostAndKeepsTheDeviceScale()
{
    QFETCH(QSize, device);
    QFETCH(bool, turned);
    QFETCH(QSize, client);
    QFETCH(int, nameColumn);

    TempDevice root;
    if (!root.IsValid())
        QSKIP("the temporary device root could not be made");
    // An empty size stands for the host's available screen, so the first row asks for no size of
    // its own.
    const ScreenSize deviceScreen =
        device.isEmpty() ? DesktopScreen::AvailableHostSize() : ScreenSize{device.width(), device.height()};
    RealPlatform platform(root.Root(), deviceScreen, QtThreading::LeftBehind::Detach);
    FakeMessageBox messageBox;
    const PlatformServices services = platform.Services(messageBox, platform.softKeyboard);

    // The callback fills these by reference and the comparisons follow later: a failing QVERIFY
    // returns just from the function it stands in, which inside the lambda would not end the test.
    bool inspected = false;
    QSize seenClient;
    int seenNameColumn = 0;
    QRect seenFrame;
    QRect seenBar;
    InspectMainWindowThenClose([&](CMainDlg& window) {
        inspected = true;
        if (turned) {
            platform.screen.Rotate();
            // Lets the events that the turn has queued be handled before the sizes are read.
            QCoreApplication::processEvents();
        }
        seenClient = window.size();
        seenNameColumn = window.FileList().GetColumnWidth(0);
        // The native window's frame geometry includes the border, unlike size() above, so it shows
        // whether the whole window fits.
        seenFrame = window.windowHandle()->frameGeometry();
        seenBar = GlobalRect(*window.findChild<QMenuBar*>());
    });
    auto* app = static_cast<CKorvelApp*>(QCoreApplication::instance());
    app->InitInstance(services, QString(), platform.screen);
    QVERIFY(inspected);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(area.contains(seenFrame), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                      .arg(seenFrame.x())
                                                      .arg(seenFrame.y())
                                                      .arg(seenFrame.width())
                                                      .arg(seenFrame.height())));
    QVERIFY(!seenBar.isEmpty());
    QVERIFY2(area.contains(seenBar), qPrintable(QStringLiteral("menu bar at %1, down to %2")
                                                    .arg(seenBar.top())
                                                    .arg(seenBar.bottom())));
    QCOMPARE(seenClient, client);
    QCOMPARE(seenNameColumn, nameColumn);
}

int main(int argc, char** argv)
{
    // The offscreen platform takes its screens from a file named on its platform line.
    QTemporaryDir configFolder;
    const QSize host = HostScreenAsked();
    const QString configPath = configFolder.filePath(QStringLiteral("screens.json"));
    QFile config(configPath);
    // The steps run left to right and stop at the first failure, so nothing is written without a
    // folder and an open file. A negative count from write() ends the program with 1.
    if (!configFolder.isValid() || !config.open(QIODevice::WriteOnly) ||
        config.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "host", "x": 0, "y": 0, )"
                                    R"("width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                         .arg(host.width())
                         .arg(host.height())
                         .toUtf8()) < 0)
        return 1;
    // Closing flushes the text to disk, where the platform plugin reads it.
    config.close();
    // Must be set before CKorvelApp is made, because Qt loads its platform plugin while the
    // application object is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configPath));
    CKorvelApp app(argc, argv);
    TestHostScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostscreens.moc"

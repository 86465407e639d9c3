// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/DesktopScreen.h"
#include "platform/desktop/HostArea.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

class TestDesktopScreen : public QObject {
    Q_OBJECT

private slots:
    void attachGivesTheWindowTheScreenSize();
    void ctrlRRotatesScreenAndWindow();
    void clientSizeLeavesRoomForTheFrame_data();
    void clientSizeLeavesRoomForTheFrame();
    void frameIsPlacedInsideTheArea_data();
    void frameIsPlacedInsideTheArea();
    void wholeHostScreenHoldsTheWindowWithItsFrame();
};

void TestDesktopScreen::attachGivesTheWindowTheScreenSize()
{
    DesktopScreen screen(ScreenSize{240, 320});
    QWidget window;
    screen.AttachTo(&window);
    QCOMPARE(window.size(), QSize(240, 320));
    QCOMPARE(screen.Size(), (ScreenSize{240, 320}));
    // Only turning the screen changes the window's size.
    window.resize(300, 400);
    QCOMPARE(window.size(), QSize(240, 320));
}

void TestDesktopScreen::ctrlRRotatesScreenAndWindow()
{
    DesktopScreen screen;
    QCOMPARE(screen.Size(), (ScreenSize{480, 640}));
    QWidget window;
    screen.AttachTo(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(screen.Size(), (ScreenSize{640, 480}));
    QTRY_COMPARE(window.size(), QSize(640, 480));
    QCOMPARE(window.minimumSize(), window.maximumSize());

    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(screen.Size(), (ScreenSize{480, 640}));
    QTRY_COMPARE(window.size(), QSize(480, 640));

    const QList<QAction*> actions = window.actions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first()->text(), QStringLiteral("Rotate"));
}

void TestDesktopScreen::clientSizeLeavesRoomForTheFrame_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("client");
    QTest::newRow("no window manager") << QSize(480, 640) << QMargins() << QSize(480, 640);
    QTest::newRow("caption and thin borders") << QSize(480, 640) << QMargins(1, 20, 1, 1) << QSize(478, 619);
    QTest::newRow("frame larger than the area") << QSize(10, 10) << QMargins(8, 30, 8, 8) << QSize(1, 1);
}

void TestDesktopScreen::clientSizeLeavesRoomForTheFrame()
{
    QFETCH(QSize, area);
    QFETCH(QMargins, frame);
    QFETCH(QSize, client);
    QCOMPARE(ClientSizeFilling(area, frame), client);
}

void TestDesktopScreen::frameIsPlacedInsideTheArea_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("placed");
    // The area is 480 x 640 at 0,0, under a panel of 30 pixels: from 0,30 to 479,669.
    QTest::newRow("inside: stays") << QRect(10, 40, 200, 300) << QPoint(10, 40);
    QTest::newRow("fills the area: stays") << QRect(0, 30, 480, 640) << QPoint(0, 30);
    QTest::newRow("centred without its frame: moved up") << QRect(0, 40, 480, 640) << QPoint(0, 30);
    QTest::newRow("out at the top-left: moved in") << QRect(-2, 0, 480, 640) << QPoint(0, 30);
    QTest::newRow("out at the right: moved left") << QRect(300, 40, 200, 100) << QPoint(280, 40);
    QTest::newRow("larger than the area: caption inside") << QRect(-50, -50, 600, 700) << QPoint(0, 30);
}

void TestDesktopScreen::frameIsPlacedInsideTheArea()
{
    QFETCH(QRect, frame);
    QFETCH(QPoint, placed);
    QCOMPARE(FramePlacedInside(frame, QRect(0, 30, 480, 640)), placed);
}

// The offscreen platform frames its windows too (a thin border), and opens a window whose
// frame sticks out of the screen's top-left corner.
void TestDesktopScreen::wholeHostScreenHoldsTheWindowWithItsFrame()
{
    DesktopScreen screen(DesktopScreen::AvailableHostSize());
    QWidget window;
    screen.AttachTo(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QTRY_COMPARE(window.windowHandle()->frameGeometry(), area);
    // The device's screen is the host's; the window is what the frame leaves of it.
    QCOMPARE(screen.Size(), (ScreenSize{area.width(), area.height()}));
    QCOMPARE(window.size(), area.size().shrunkBy(window.windowHandle()->frameMargins()));
}

QTEST_MAIN(TestDesktopScreen)
#include "tst_desktopscreen.moc"

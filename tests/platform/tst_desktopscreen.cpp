#include "platform/desktop/DesktopScreen.h"

#include <QAction>
#include <QTest>
#include <QWidget>

class TestDesktopScreen : public QObject {
    Q_OBJECT

private slots:
    void attachGivesTheWindowTheScreenSize();
    void ctrlRRotatesScreenAndWindow();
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

QTEST_MAIN(TestDesktopScreen)
#include "tst_desktopscreen.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/FingerSizes.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointingDevice>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <memory>

// Rows and menu items for a finger on a touch screen, and how a touch screen is told.
class TestFingerSizes : public QObject {
    Q_OBJECT

private slots:
    void touchScreenIsToldByTheInputDevices();
    void fingertipIsNineMillimetres_data();
    void fingertipIsNineMillimetres();
    void rowsAndItemsAreFingerHigh();
};

namespace {

constexpr int kFinger = 40;

struct Shown {
    int row = 0;
    int menuItem = 0;
    int separator = 0;
    int barItem = 0;
};

// The heights a list's row, a menu's item and separator, and a menu bar's item get.
Shown HeightsShown()
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("Beach.jpg")));
    QTreeView list;
    list.setUniformRowHeights(true);
    list.setModel(&model);
    list.resize(240, 200);
    list.show();

    QMenuBar bar;
    QMenu* menu = bar.addMenu(QStringLiteral("Menu"));
    QAction* item = menu->addAction(QStringLiteral("Rename Item"));
    QAction* separator = menu->addSeparator();
    menu->addAction(QStringLiteral("Exit"));
    bar.resize(240, bar.sizeHint().height());
    bar.show();
    menu->ensurePolished();
    menu->adjustSize();
    if (!QTest::qWaitForWindowExposed(&list) || !QTest::qWaitForWindowExposed(&bar))
        return {};
    return {list.visualRect(model.index(0, 0)).height(), menu->actionGeometry(item).height(),
            menu->actionGeometry(separator).height(), bar.actionGeometry(menu->menuAction()).height()};
}

}  // namespace

// A test run has no touch device until QtTest makes one, as a touch screen's driver would.
void TestFingerSizes::touchScreenIsToldByTheInputDevices()
{
    QVERIFY(!HasTouchScreen());
    // The test owns what QtTest makes.
    const std::unique_ptr<QPointingDevice> pad(QTest::createTouchDevice(QInputDevice::DeviceType::TouchPad));
    QVERIFY(!HasTouchScreen());
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen));
    QVERIFY(HasTouchScreen());
}

void TestFingerSizes::fingertipIsNineMillimetres_data()
{
    QTest::addColumn<double>("dotsPerInch");
    QTest::addColumn<int>("pixels");
    QTest::newRow("96 dpi: 34") << 96.0 << 34;
    QTest::newRow("100 dpi, a screen that gives no size: 35") << 100.0 << 35;
    QTest::newRow("282 dpi, a 5.7-inch 720x1440 phone: 100") << 282.0 << 100;
}

void TestFingerSizes::fingertipIsNineMillimetres()
{
    QFETCH(double, dotsPerInch);
    QFETCH(int, pixels);
    QCOMPARE(FingertipPixels(dotsPerInch), pixels);
}

void TestFingerSizes::rowsAndItemsAreFingerHigh()
{
    const Shown plain = HeightsShown();
    QVERIFY(plain.row > 0 && plain.row < kFinger);
    QVERIFY(plain.menuItem > 0 && plain.menuItem < kFinger);

    QApplication::setStyle(new FingerSizeStyle(kFinger));
    const Shown finger = HeightsShown();
    QCOMPARE(finger.row, kFinger);
    QCOMPARE(finger.menuItem, kFinger);
    QCOMPARE(finger.barItem, kFinger);
    QCOMPARE(finger.separator, plain.separator);
}

QTEST_MAIN(TestFingerSizes)
#include "tst_fingersizes.moc"

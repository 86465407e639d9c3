// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/QtWaitCursor.h"

#include <QGuiApplication>
#include <QTest>

#include <thread>

class TestQtWaitCursor : public QObject {
    Q_OBJECT

private slots:
    void nestedShowsNeedEveryHide();
    void unmatchedHideDoesNotEatALaterShow();
    void showAndHideFromAWorker();
    void hideThatOvertakesAQueuedShowLeavesNoCursor();
};

namespace {

bool OverrideCursorSet()
{
    return QGuiApplication::overrideCursor() != nullptr;
}

}  // namespace

void TestQtWaitCursor::nestedShowsNeedEveryHide()
{
    QtWaitCursor cursor;
    cursor.Show();
    cursor.Show();
    QVERIFY(cursor.IsShown());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    cursor.Hide();
    QVERIFY(cursor.IsShown());
    cursor.Hide();
    QVERIFY(!cursor.IsShown());
    QVERIFY(!OverrideCursorSet());
}

void TestQtWaitCursor::unmatchedHideDoesNotEatALaterShow()
{
    QtWaitCursor cursor;
    cursor.Hide();
    QVERIFY(!OverrideCursorSet());
    cursor.Show();
    QVERIFY(cursor.IsShown());
    cursor.Hide();
    QVERIFY(!OverrideCursorSet());
}

void TestQtWaitCursor::showAndHideFromAWorker()
{
    QtWaitCursor cursor;
    std::thread([&] { cursor.Show(); }).join();
    QTRY_VERIFY(cursor.IsShown());
    QVERIFY(OverrideCursorSet());
    std::thread([&] { cursor.Hide(); }).join();
    QTRY_VERIFY(!cursor.IsShown());
    QVERIFY(!OverrideCursorSet());
}

void TestQtWaitCursor::hideThatOvertakesAQueuedShowLeavesNoCursor()
{
    QtWaitCursor cursor;
    std::thread([&] { cursor.Show(); }).join();
    cursor.Hide();
    QCoreApplication::processEvents();
    QVERIFY(!cursor.IsShown());
    QVERIFY(!OverrideCursorSet());
}

QTEST_MAIN(TestQtWaitCursor)
#include "tst_qtwaitcursor.moc"

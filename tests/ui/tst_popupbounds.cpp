// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"
#include "WindowSteps.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"
#include "ui/templates/DialogTemplate.h"
#include "ui/templates/DialogUnits.h"
#include "ui/menus/PopupBounds.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <initializer_list>
#include <memory>

using namespace WindowSteps;

Q_DECLARE_METATYPE(ScreenSize)

namespace {

QString Describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

}  // namespace

// The main window stands for the device's screen: every popup it opens stays inside it, at
// both of the handheld's usual screen sizes.
class TestPopupBounds : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CMainDlg> OpenAt(ScreenSize screen)
    {
        m_rig->screen.Set(screen);
        auto window = Open(*m_rig);
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        return window;
    }

    static void AddScreens()
    {
        QTest::addColumn<ScreenSize>("screen");
        QTest::newRow("240x320") << ScreenSize{240, 320};
        QTest::newRow("480x640") << ScreenSize{480, 640};
    }

private slots:
    void init()
    {
        OPEN_STOCK_RIG(m_rig);
        // More entries than the open list has room for.
        for (int i = 0; i < 30; ++i)
            QVERIFY(m_rig->MakeFolder(QStringLiteral("\\Windows\\Start Menu\\Programs\\Program %1").arg(i)));
        QVERIFY(m_rig->MakeFile(QStringLiteral("\\Windows\\Fonts\\a.ttf"), 1));
    }
    void cleanup() { m_rig.reset(); }

    void folderBoxListKeepsTheTemplateHeight_data() { AddScreens(); }
    void folderBoxListKeepsTheTemplateHeight()
    {
        QFETCH(ScreenSize, screen);
        auto window = OpenAt(screen);
        QVERIFY(window);
        QComboBox& box = window->FolderBox();
        QVERIFY(box.count() > 30);
        box.showPopup();
        QWidget* list = box.view()->window();
        QTRY_VERIFY(list->isVisible());

        const QRect bounds = WindowBounds(*window);
        QVERIFY2(bounds.contains(list->geometry()), qPrintable(Describe(list->geometry())));
        // The template gives box and open list 100 dialog units together; the list opens
        // right below the box.
        const DialogUnits units(window->font());
        const int templateHeight = units.ToPixels(QRect(0, 0, 104, 100)).height();
        QCOMPARE(list->geometry().top(), box.mapToGlobal(QPoint(0, box.height())).y());
        QCOMPARE(list->height(), templateHeight - box.height());
        QCOMPARE(list->width(), box.width());
        QVERIFY(box.view()->verticalScrollBar()->isVisible());
        box.hidePopup();
    }

    // Each drop-down opens upward from the bar; each of its popups beside its entry, inside.
    void barMenusOpenUpwardInsideTheWindow_data() { AddScreens(); }
    void barMenusOpenUpwardInsideTheWindow()
    {
        QFETCH(ScreenSize, screen);
        auto window = OpenAt(screen);
        QVERIFY(window);
        QMenuBar* bar = MenuBarOf(*window);
        const QRect bounds = WindowBounds(*window);
        const int barTop = bar->mapToGlobal(QPoint(0, 0)).y();

        for (QAction* dropDown : bar->actions()) {
            QMenu* menu = dropDown->menu();
            const QPoint button = bar->mapTo(window.get(), bar->actionGeometry(dropDown).center());
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button);
            QTRY_VERIFY(menu->isVisible());
            QVERIFY2(bounds.contains(menu->geometry()), qPrintable(dropDown->text() + ' ' + Describe(menu->geometry())));
            QCOMPARE(menu->geometry().bottom(), barTop - 1);

            for (QAction* entry : menu->actions()) {
                QMenu* subMenu = entry->menu();
                if (!subMenu)
                    continue;
                entry->setEnabled(true);
                menu->setActiveAction(entry);
                QTest::keyClick(menu, Qt::Key_Right);
                QTRY_VERIFY(subMenu->isVisible());
                QVERIFY2(bounds.contains(subMenu->geometry()),
                         qPrintable(entry->text() + ' ' + Describe(subMenu->geometry())));
                QTest::keyClick(subMenu, Qt::Key_Left);
                QTRY_VERIFY(!subMenu->isVisible());
            }
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
        }
    }

    // The hold menu opens with its corner at the finger, moved just enough to fit.
    void holdMenuIsShiftedToFit_data()
    {
        QTest::addColumn<ScreenSize>("screen");
        QTest::addColumn<QPointF>("where");  // within the list, 0..1 of its width and height
        for (const ScreenSize screen : {ScreenSize{240, 320}, ScreenSize{480, 640}}) {
            const QByteArray size = QByteArray::number(screen.width) + 'x' + QByteArray::number(screen.height);
            QTest::addRow("%s, top left", size.constData()) << screen << QPointF(0.05, 0.05);
            QTest::addRow("%s, bottom right", size.constData()) << screen << QPointF(0.95, 0.95);
            QTest::addRow("%s, bottom left", size.constData()) << screen << QPointF(0.05, 0.95);
        }
    }
    void holdMenuIsShiftedToFit()
    {
        QFETCH(ScreenSize, screen);
        QFETCH(QPointF, where);
        auto window = OpenAt(screen);
        QVERIFY(window);
        QVERIFY(Choose(*window, QStringLiteral("Fonts")));
        QTRY_VERIFY(Listed(*window, {QStringLiteral("a.ttf")}));
        CFileListCtrl& list = window->FileList();
        list.setCurrentIndex(list.model()->index(0, 0));
        const QWidget* viewport = list.viewport();
        const QPoint at = viewport->mapToGlobal(
            QPoint(int(where.x() * viewport->width()), int(where.y() * viewport->height())));

        QRect shown;
        QTimer::singleShot(0, this, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown = menu->geometry();
                menu->close();
            }
        });
        list.ShowContextMenu(at);
        QVERIFY(shown.isValid());
        const QRect bounds = WindowBounds(*window);
        QVERIFY2(bounds.contains(shown), qPrintable(Describe(shown)));
        QCOMPARE(shown.topLeft(), ShiftedInside(QRect(at, shown.size()), bounds).topLeft());
    }

private:
    std::unique_ptr<MainWindowRig> m_rig;
};

QTEST_MAIN(TestPopupBounds)
#include "tst_popupbounds.moc"

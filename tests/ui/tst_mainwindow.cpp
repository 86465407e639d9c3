// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"
#include "base/Globals.h"
#include "base/Version.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"
#include "ui/templates/ControlIds.h"
#include "ui/templates/DialogTemplate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>
#include <numeric>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(ScreenSize)
Q_DECLARE_METATYPE(std::optional<SystemVersion>)

// The window as the program opens it, on the rig's screen.
class OpenWindow {
public:
    explicit OpenWindow(MainWindowRig& rig) : dialog(std::make_unique<CMainDlg>(rig.Services()))
    {
        dialog->show();
    }
    CMainDlg& operator*() const { return *dialog; }
    CMainDlg* operator->() const { return dialog.get(); }

    std::unique_ptr<CMainDlg> dialog;
};

class TestMainWindow : public QObject {
    Q_OBJECT

private:
    // The three right edges and the list's bottom follow the window; true when they do.
    static void CheckMargins(const CMainDlg& dialog)
    {
        const QRect client = dialog.ClientArea().rect();
        const QRect list = dialog.FileList().geometry();
        const QRect path = dialog.PathBox().geometry();
        const QRect folder = dialog.FolderBox().geometry();
        const int margin = list.left();
        QVERIFY(margin > 0);
        QCOMPARE(client.width() - (list.left() + list.width()), margin);
        QCOMPARE(client.width() - (path.left() + path.width()), margin);
        QCOMPARE(client.width() - (folder.left() + folder.width()), margin);
        QCOMPARE(client.height() - (list.top() + list.height()), folder.top());
    }

private slots:
    void init()
    {
        m_rig = std::make_unique<MainWindowRig>();
        if (!m_rig->IsReady())
            QSKIP(qPrintable(m_rig->Problem()));
    }
    void cleanup() { m_rig.reset(); }

    void controlsOfTheWindow()
    {
        OpenWindow window(*m_rig);
        QCOMPARE(window->windowTitle(), QStringLiteral("Korvel"));
        QVERIFY(!window->windowIcon().isNull());
        QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
        QVERIFY(window->windowIcon().availableSizes().contains(QSize(16, 16)));

        auto* folderBox = qobject_cast<QComboBox*>(ControlById(*window, ControlId::FolderBox));
        auto* pathBox = qobject_cast<QLineEdit*>(ControlById(*window, ControlId::PathBox));
        auto* list = qobject_cast<CFileListCtrl*>(ControlById(*window, ControlId::FileList));
        QVERIFY(folderBox && pathBox && list);
        QVERIFY(!folderBox->isEditable());
        QVERIFY(pathBox->isReadOnly());
        QCOMPARE(folderBox->accessibleName(), QStringLiteral("Folder:"));
        QCOMPARE(pathBox->accessibleName(), QStringLiteral("Path:"));
        QVERIFY(!list->accessibleName().isEmpty());

        const auto labels = window->findChildren<QLabel*>();
        QStringList labelTexts;
        for (const QLabel* label : labels)
            labelTexts.append(label->text());
        labelTexts.sort();
        QCOMPARE(labelTexts, QStringList({QStringLiteral("Folder:"), QStringLiteral("Path:")}));

        QCOMPARE(list->model()->columnCount(), 2);
        QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Filename"));
        QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Filesize"));
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(!list->isSortingEnabled());
        QVERIFY(!list->header()->sectionsClickable());
        QVERIFY(!list->rootIsDecorated());

        QCOMPARE(list->m_foldersHidden, 1);
        QVERIFY(list->m_clipName.isEmpty() && list->m_clipPath.isEmpty());
        QCOMPARE(list->m_clipIsCut, 0);
        QCOMPARE(list->m_folderListed, 0);
    }

    void listRowsAndSelection()
    {
        OpenWindow window(*m_rig);
        CFileListCtrl& list = window->FileList();
        QVERIFY(!list.InsertItems({QStringLiteral("a")}, {}, {0}));
        QCOMPARE(list.GetItemCount(), 0);

        QVERIFY(list.InsertItems({QStringLiteral("Sub"), QStringLiteral("a.txt")},
                                 {QStringLiteral("Folder"), QStringLiteral("3 Bytes")}, {0, 1}));
        QCOMPARE(list.GetItemCount(), 2);
        QCOMPARE(list.GetItemText(1, 0), QStringLiteral("a.txt"));
        QCOMPARE(list.GetItemText(1, 1), QStringLiteral("3 Bytes"));
        QCOMPARE(list.GetSelectionMark(), -1);
        QVERIFY(!list.IsRowSelected(0) && !list.IsRowSelected(1));

        QVERIFY(list.SetItemText(1, 1, QStringLiteral("Read-Only")));
        QCOMPARE(list.GetItemText(1, 1), QStringLiteral("Read-Only"));
        QVERIFY(!list.SetItemText(2, 0, QStringLiteral("x")));

        list.setCurrentIndex(list.model()->index(1, 0));
        QCOMPARE(list.GetSelectionMark(), 1);
        QVERIFY(list.IsRowSelected(1));
        QVERIFY(list.selectionModel()->isSelected(list.model()->index(1, 1)));
        list.selectionModel()->clearSelection();
        QCOMPARE(list.GetSelectionMark(), 1);
        QVERIFY(!list.IsRowSelected(1));

        list.DeleteAllItems();
        QCOMPARE(list.GetItemCount(), 0);
        QCOMPARE(list.GetSelectionMark(), -1);
    }

    // Starting row -1 is a list just filled, with no current row. "page end" is the last
    // row the list shows without scrolling.
    void keysMoveToTheRowTheyName_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("target");
        const struct {
            const char* name;
            int key;
            const char* fromNothing;
            const char* fromRow5;
        } keys[] = {
            {"End", Qt::Key_End, "last", "last"},
            {"Home", Qt::Key_Home, "first", "first"},
            {"Page Down", Qt::Key_PageDown, "page end", "beyond the page"},
            {"Page Up", Qt::Key_PageUp, "first", "first"},
            {"Down", Qt::Key_Down, "first", "6"},
            {"Up", Qt::Key_Up, "first", "4"},
        };
        for (const auto& key : keys) {
            QTest::addRow("%s, no current row", key.name) << -1 << key.key << QString::fromLatin1(key.fromNothing);
            QTest::addRow("%s, from row 5", key.name) << 5 << key.key << QString::fromLatin1(key.fromRow5);
        }
        QTest::newRow("End, from the last row") << 99 << int(Qt::Key_End) << "last";
        QTest::newRow("Down, from the last row") << 99 << int(Qt::Key_Down) << "last";
        QTest::newRow("Up, from the first row") << 0 << int(Qt::Key_Up) << "first";
    }
    void keysMoveToTheRowTheyName()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(QString, target);
        OpenWindow window(*m_rig);
        CFileListCtrl& list = window->FileList();
        QStringList names;
        for (int row = 0; row < 100; ++row)
            names.append(QStringLiteral("f%1.txt").arg(row, 3, 10, QLatin1Char('0')));
        std::vector<quint32> order(names.size());
        std::iota(order.begin(), order.end(), 0u);
        QVERIFY(list.InsertItems(names, QStringList(names.size(), QStringLiteral("1 Bytes")), order));
        const int pageEnd = list.indexAt(QPoint(1, list.viewport()->height() - 1)).row();
        QVERIFY(pageEnd > 6 && pageEnd < 90);
        if (start >= 0)
            list.setCurrentIndex(list.model()->index(start, 0));
        QCOMPARE(list.GetSelectionMark(), start);
        list.setFocus();

        QTest::keyClick(&list, Qt::Key(key));

        const int row = list.GetSelectionMark();
        if (target == QStringLiteral("first"))
            QCOMPARE(row, 0);
        else if (target == QStringLiteral("last"))
            QCOMPARE(row, 99);
        else if (target == QStringLiteral("page end"))
            QCOMPARE(row, pageEnd);
        else if (target == QStringLiteral("beyond the page"))
            QVERIFY2(row > pageEnd && row < 99, qPrintable(QString::number(row)));
        else
            QCOMPARE(row, target.toInt());
        QVERIFY(list.IsRowSelected(row));
    }

    void rowsInAGivenOrderShareTheirLists()
    {
        OpenWindow window(*m_rig);
        CFileListCtrl& list = window->FileList();
        const QStringList names{QStringLiteral("b"), QStringLiteral("Sub"), QStringLiteral("a")};
        const QStringList sizes{QStringLiteral("1 Bytes"), QStringLiteral("Folder"), QStringLiteral("2 Bytes")};
        QVERIFY(!list.InsertItems(names, sizes, {0, 3}));
        QVERIFY(!list.InsertItems(names, {}, {}));
        QCOMPARE(list.GetItemCount(), 0);

        QVERIFY(list.InsertItems(names, sizes, {1, 2, 0}));
        QCOMPARE(list.GetItemCount(), 3);
        QCOMPARE(list.GetItemText(0, 0), QStringLiteral("Sub"));
        QCOMPARE(list.GetItemText(1, 1), QStringLiteral("2 Bytes"));
        QCOMPARE(list.GetItemText(2, 0), QStringLiteral("b"));
        QCOMPARE(list.GetItemText(0, 1), QStringLiteral("Folder"));
        QCOMPARE(list.GetItemText(2, 1), QStringLiteral("1 Bytes"));
        // A change reaches the row shown, and never the lists handed over.
        QVERIFY(list.SetItemText(1, 1, QStringLiteral("Read-Only")));
        QCOMPARE(list.GetItemText(1, 1), QStringLiteral("Read-Only"));
        QCOMPARE(sizes.at(2), QStringLiteral("2 Bytes"));

        // Rows appended later follow, in their own order.
        QVERIFY(list.InsertItems({QStringLiteral("y"), QStringLiteral("x")},
                                 {QStringLiteral("3 Bytes"), QStringLiteral("4 Bytes")}, {1, 0}));
        QCOMPARE(list.GetItemCount(), 5);
        QCOMPARE(list.GetItemText(3, 0), QStringLiteral("x"));
        QCOMPARE(list.GetItemText(4, 1), QStringLiteral("3 Bytes"));
        QCOMPARE(list.GetItemText(0, 0), QStringLiteral("Sub"));
        QVERIFY(list.InsertItems({QStringLiteral("z")}, {QStringLiteral("5 Bytes")}, {0}));
        QCOMPARE(list.GetItemText(5, 0), QStringLiteral("z"));
    }

    void columnWidthsFollowTheScreen_data()
    {
        QTest::addColumn<ScreenSize>("screen");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("nameWidth");
        QTest::addColumn<int>("sizeWidth");
        QTest::newRow("480x640 -> 2.0") << ScreenSize{480, 640} << 2.0 << 270 << 140;
        QTest::newRow("640x480 -> 2.0") << ScreenSize{640, 480} << 2.0 << 270 << 140;
        QTest::newRow("480x480 -> 2.0") << ScreenSize{480, 480} << 2.0 << 270 << 140;
        QTest::newRow("320x320 -> 1.333") << ScreenSize{320, 320} << 1.333 << 179 << 93;
        QTest::newRow("240x320 -> 1.0") << ScreenSize{240, 320} << 1.0 << 135 << 70;
        QTest::newRow("479x640 -> 1.0") << ScreenSize{479, 640} << 1.0 << 135 << 70;
        QTest::newRow("320x480 -> 1.0") << ScreenSize{320, 480} << 1.0 << 135 << 70;
    }
    void columnWidthsFollowTheScreen()
    {
        QFETCH(ScreenSize, screen);
        QFETCH(double, factor);
        QFETCH(int, nameWidth);
        QFETCH(int, sizeWidth);
        m_rig->screen.Set(screen);
        OpenWindow window(*m_rig);
        QCOMPARE(window->WidthFactor(), factor);
        QCOMPARE(window->FileList().GetColumnWidth(0), nameWidth);
        QCOMPARE(window->FileList().GetColumnWidth(1), sizeWidth);
    }

    void controlsEndAtTheListsMargin_data()
    {
        QTest::addColumn<ScreenSize>("screen");
        QTest::newRow("480x640") << ScreenSize{480, 640};
        QTest::newRow("240x320") << ScreenSize{240, 320};
        QTest::newRow("640x480") << ScreenSize{640, 480};
    }
    void controlsEndAtTheListsMargin()
    {
        QFETCH(ScreenSize, screen);
        m_rig->screen.Set(screen);
        OpenWindow window(*m_rig);
        QCOMPARE(window->size(), QSize(screen.width, screen.height));
        CheckMargins(*window);
    }

    void turningTheScreenRelaysTheControls()
    {
        m_rig->screen.Set({480, 640});
        OpenWindow window(*m_rig);
        const QSize listBefore = window->FileList().size();

        // The screen turns and gives the window its new size, as DesktopScreen does.
        m_rig->screen.Set({640, 480});
        window->setFixedSize(640, 480);
        CheckMargins(*window);
        QVERIFY(window->FileList().width() > listBefore.width());
        QVERIFY(window->FileList().height() < listBefore.height());
        // The column widths keep the factor of the screen the window opened on.
        QCOMPARE(window->FileList().GetColumnWidth(0), 270);

        m_rig->screen.Set({480, 640});
        window->setFixedSize(480, 640);
        CheckMargins(*window);
        QCOMPARE(window->FileList().size(), listBefore);
    }

    void oneScreenDimensionKeepsTheLayout_data()
    {
        QTest::addColumn<ScreenSize>("newScreen");
        QTest::newRow("height only") << ScreenSize{480, 700};
        QTest::newRow("width only") << ScreenSize{520, 640};
    }
    void oneScreenDimensionKeepsTheLayout()
    {
        QFETCH(ScreenSize, newScreen);
        m_rig->screen.Set({480, 640});
        OpenWindow window(*m_rig);
        const QRect list = window->FileList().geometry();
        const QRect path = window->PathBox().geometry();

        m_rig->screen.Set(newScreen);
        window->setFixedSize(newScreen.width, newScreen.height);
        QCOMPARE(window->size(), QSize(newScreen.width, newScreen.height));
        QCOMPARE(window->FileList().geometry(), list);
        QCOMPARE(window->PathBox().geometry(), path);
    }

    // A shell that sizes windows itself (a compositor's panel, a phone's keyboard, a turned
    // output) changes the window while the device's screen stays: the controls follow it.
    void shellsSizeForTheSameScreenRelaysTheControls_data()
    {
        QTest::addColumn<QSize>("given");
        QTest::newRow("weston's panel and title bar: 240x288") << QSize(240, 288);
        QTest::newRow("above a phone's keyboard: 360x478") << QSize(360, 478);
        QTest::newRow("a turned phone: 720x360") << QSize(720, 360);
    }
    void shellsSizeForTheSameScreenRelaysTheControls()
    {
        QFETCH(QSize, given);
        m_rig->screen.Set({240, 320});
        OpenWindow window(*m_rig);
        window->setFixedSize(given);
        QCOMPARE(window->size(), given);
        CheckMargins(*window);
    }

    // The window is the screen: no frame to drag, no maximise button.
    void windowKeepsTheScreenSize_data()
    {
        QTest::addColumn<ScreenSize>("screen");
        QTest::newRow("240x320") << ScreenSize{240, 320};
        QTest::newRow("480x640") << ScreenSize{480, 640};
    }
    void windowKeepsTheScreenSize()
    {
        QFETCH(ScreenSize, screen);
        m_rig->screen.Set(screen);
        OpenWindow window(*m_rig);
        const QSize size(screen.width, screen.height);
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window->minimumSize(), size);
        QCOMPARE(window->maximumSize(), size);
        const QRect list = window->FileList().geometry();

        window->resize(600, 500);
        window->showMaximized();
        QCOMPARE(window->size(), size);
        QCOMPARE(window->FileList().geometry(), list);
    }

    void pathBoxShowsTheStartOfALongPath()
    {
        const QString deep = QStringLiteral(
            "\\Windows\\Start Menu\\Programs\\A rather long folder name\\And a deeper one inside\\");
        QVERIFY(m_rig->MakeFolder(deep));
        m_rig->screen.Set({240, 320});
        OpenWindow window(*m_rig);
        const int entry = g_folderPaths.indexOf(deep);
        QVERIFY(entry >= 0);
        window->FolderBox().setCurrentIndex(entry);
        QTRY_COMPARE(window->PathBox().text(), deep);
        QCOMPARE(window->PathBox().cursorPosition(), 0);
        // The box is too narrow for the whole path, so which end shows matters.
        QVERIFY(window->PathBox().fontMetrics().horizontalAdvance(deep) > window->PathBox().width());
    }

    void windowGoesUnderTheCaptionOnlyFromTheVersion_data()
    {
        QTest::addColumn<std::optional<SystemVersion>>("version");
        QTest::addColumn<bool>("moved");
        QTest::newRow("5.2.23034 moves") << std::optional(SystemVersion{5, 2, 23034}) << true;
        QTest::newRow("6.3.30000 moves") << std::optional(SystemVersion{6, 3, 30000}) << true;
        QTest::newRow("5.2.23033 stays") << std::optional(SystemVersion{5, 2, 23033}) << false;
        QTest::newRow("5.1.30000 stays") << std::optional(SystemVersion{5, 1, 30000}) << false;
        QTest::newRow("4.21.30000 stays") << std::optional(SystemVersion{4, 21, 30000}) << false;
        QTest::newRow("unknown stays") << std::optional<SystemVersion>() << false;
    }
    void windowGoesUnderTheCaptionOnlyFromTheVersion()
    {
        QFETCH(std::optional<SystemVersion>, version);
        QFETCH(bool, moved);
        m_rig->systemInfo.version = version;
        m_rig->systemInfo.metrics = SystemMetrics{40, 2, 3};
        OpenWindow window(*m_rig);
        const QPoint underCaption(0, 40 - 2 * 2 - 3);
        QCOMPARE(window->pos() == underCaption, moved);
        QCOMPARE(window->size(), QSize(480, 640));
    }

    void aboutBoxNamesVersionDeveloperAndAddress()
    {
        OpenWindow window(*m_rig);
        window->OnAbout();
        QCOMPARE(m_rig->messageBox.shown.size(), 1);
        const MessageRequest& about = m_rig->messageBox.shown.first();
        QCOMPARE(about.caption, QStringLiteral("Korvel"));
        QCOMPARE(about.text, QStringLiteral("Version " KORVEL_VERSION "\n" KORVEL_DEVELOPER "\n" KORVEL_WEB_ADDRESS));
        QCOMPARE(about.buttons, MessageButtons::Ok);
        QCOMPARE(about.icon, MessageIcon::Information);
    }

    void closeButtonIsOk()
    {
        OpenWindow window(*m_rig);
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Accepted));
    }

    void destroyingTheWindowEmptiesTheSharedLists()
    {
        m_rig->MakeStockFolders();
        {
            OpenWindow window(*m_rig);
            QVERIFY(!g_folderPaths.isEmpty());
            g_rowNames = QStringList{QStringLiteral("a")};
            g_rowSizes = QStringList{QStringLiteral("1 Bytes")};
        }
        QVERIFY(g_folderPaths.isEmpty());
        QVERIFY(g_folderNames.isEmpty());
        QVERIFY(g_subfolderPaths.isEmpty());
        QVERIFY(g_rowNames.isEmpty());
        QVERIFY(g_rowSizes.isEmpty());
        QVERIFY(g_lastOpenDir.isEmpty());
    }

private:
    std::unique_ptr<MainWindowRig> m_rig;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

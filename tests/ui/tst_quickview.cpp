// SPDX-License-Identifier: GPL-3.0-or-later
#include "LateActivationReturn.h"
#include "MainWindowRig.h"
#include "WindowSteps.h"
#include "base/Globals.h"
#include "platform/desktop/DesktopScreen.h"
#include "support/PlainViewerText.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"
#include "ui/dialogs/CQuickViewDlg.h"
#include "ui/controls/FileTextView.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

using namespace WindowSteps;

namespace {

const QString kFonts = QStringLiteral("\\Windows\\Fonts\\");

}  // namespace

char* toString(const TextPosition& position)
{
    return QTest::toString(QStringLiteral("line %1, column %2").arg(position.line).arg(position.column));
}

// Quick View in the real window: the viewer over the screen with its Close button, turning
// with the screen, and the text area's keys, selection and Copy.
class TestQuickView : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CMainDlg> OpenListed(const QStringList& rows)
    {
        auto window = Open(*m_rig);
        window->OnHideFolders();
        if (!Choose(*window, "Fonts") || !QTest::qWaitFor([&] { return Listed(*window, rows); }))
            return nullptr;
        return window;
    }

    static void Select(CMainDlg& window, const QString& name)
    {
        CFileListCtrl& list = window.FileList();
        list.setCurrentIndex(list.model()->index(int(Column(list, 0).indexOf(name)), 0));
    }

    // Runs Quick View on the row; `whileOpen` sees the viewer, which is closed afterwards
    // through its Close button. False when no viewer came up.
    bool View(CMainDlg& window, const QString& name, const std::function<void(CQuickViewDlg&)>& whileOpen)
    {
        Select(window, name);
        bool opened = false;
        QTimer watcher;
        watcher.setSingleShot(true);
        connect(&watcher, &QTimer::timeout, [&] {
            CQuickViewDlg* viewer = nullptr;
            if (!QTest::qWaitFor([&] {
                    viewer = qobject_cast<CQuickViewDlg*>(QApplication::activeModalWidget());
                    return viewer && viewer->isVisible();
                }))
                return;
            opened = true;
            whileOpen(*viewer);
            viewer->findChild<QMenuBar*>()->actions().value(0)->trigger();
        });
        // The watcher only gets to run inside the viewer's own event loop.
        watcher.start(0);
        window.OnQuickView();
        watcher.stop();
        return opened;
    }

    static QByteArray Lines(int count)
    {
        QByteArray text;
        const char* ends[] = {"\r\n", "\n", "\r"};
        for (int i = 1; i <= count; ++i)
            text += "line " + QByteArray::number(i) + ends[i % 3];
        return text;
    }

    std::unique_ptr<MainWindowRig> m_rig;

private slots:
    void init()
    {
        OPEN_STOCK_RIG(m_rig);
        QVERIFY(m_rig->MakeFolder(kFonts + "My Stuff"));
        QVERIFY(m_rig->WriteFile(kFonts + "notes.txt", Lines(1000)));
    }
    void cleanup() { m_rig.reset(); }

    void viewerCoversTheScreenUntilClosed()
    {
        auto window = OpenListed({"My Stuff", "notes.txt"});
        QVERIFY(window);
        bool seen = false;
        QVERIFY(View(*window, "notes.txt", [&](CQuickViewDlg& viewer) {
            QCOMPARE(viewer.windowTitle(), QStringLiteral("Quick View"));
            QCOMPARE(viewer.geometry(), window->geometry());
            QCOMPARE(g_refreshOnActivate.load(), 0);
            const QMenuBar* bar = viewer.findChild<QMenuBar*>();
            QCOMPARE(bar->actions().size(), 1);
            QCOMPARE(bar->actions()[0]->text(), QStringLiteral("&Close"));
            QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<QMenuBar*>(bar))->child(0)->text(QAccessible::Name),
                     QStringLiteral("Close"));
            QCOMPARE(bar->geometry().bottom(), viewer.height() - 1);
            const QRect area = viewer.m_viewEdit->geometry();
            QCOMPARE(viewer.m_viewEdit->mapTo(&viewer, QPoint(0, 0)), QPoint(0, 0));
            QCOMPARE(area.size(), QSize(viewer.width(), bar->y()));
            QCOMPARE(viewer.m_viewEdit->accessibleName(), QStringLiteral("File content"));
            // Screen readers read the lines around the screen, with the caret in them.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(viewer.m_viewEdit);
            QVERIFY(accessible && accessible->textInterface());
            QCOMPARE(accessible->role(), QAccessible::EditableText);
            QVERIFY(accessible->state().readOnly && accessible->state().multiLine);
            QCOMPARE(accessible->textInterface()->text(0, 14), QStringLiteral("line 1\nline 2\r"));
            QTest::keyClick(viewer.m_viewEdit, Qt::Key_Down);
            QTest::keyClick(viewer.m_viewEdit, Qt::Key_Right, Qt::ShiftModifier);
            QCOMPARE(accessible->textInterface()->cursorPosition(), 8);
            int start = -1;
            int end = -1;
            accessible->textInterface()->selection(0, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(7, 8));
            seen = true;
        }));
        QVERIFY(seen);
        QCOMPARE(g_refreshOnActivate.load(), 1);
        QCOMPARE(m_rig->waitCursor.Depth(), 0);
        QVERIFY(m_rig->messageBox.shown.isEmpty());
    }

    // Under a window manager that gives the activation back late, closing the viewer returns
    // only once the window is active again, while the activation refresh is still held off.
    // Close has its underlined key, as the main window's menus do.
    void altCCloses()
    {
        auto window = OpenListed({"My Stuff", "notes.txt"});
        QVERIFY(window);
        bool closed = false;
        QVERIFY(View(*window, "notes.txt", [&](CQuickViewDlg& viewer) {
            viewer.activateWindow();
            if (!QTest::qWaitForWindowActive(&viewer))
                return;
            QTest::keyClick(viewer.windowHandle(), Qt::Key_C, Qt::AltModifier);
            closed = !viewer.isVisible();
        }));
        QVERIFY(closed);
    }

    void closingTheViewerReturnsToAnActiveWindow()
    {
        auto window = OpenListed({"My Stuff", "notes.txt"});
        QVERIFY(window);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const LateActivationReturn windowManager(*window);
        const int started = m_rig->threading.workersStarted;

        QVERIFY(View(*window, "notes.txt", [](CQuickViewDlg& viewer) { QApplication::setActiveWindow(&viewer); }));
        const bool activeOnReturn = window->isActiveWindow();

        QTRY_VERIFY(window->isActiveWindow());
        QCOMPARE(m_rig->threading.workersStarted.load(), started);
        QCOMPARE(Column(window->FileList(), 0), QStringList({"My Stuff", "notes.txt"}));
        QVERIFY(window->FileList().selectionModel()->isRowSelected(1));
        QVERIFY(activeOnReturn);
    }

    void viewerTurnsWithTheScreen()
    {
        auto window = OpenListed({"My Stuff", "notes.txt"});
        QVERIFY(window);
        DesktopScreen screen(ScreenSize{240, 320});
        screen.AttachTo(window.get());
        QTRY_COMPARE(window->size(), QSize(240, 320));
        QVERIFY(View(*window, "notes.txt", [&](CQuickViewDlg& viewer) {
            QCOMPARE(viewer.size(), QSize(240, 320));
            // The offscreen platform leaves the main window active; a real one makes the
            // modal viewer the active window.
            QApplication::setActiveWindow(&viewer);
            QTRY_COMPARE(QApplication::activeWindow(), &viewer);
            // Ctrl+R reaches the screen although the viewer is modal.
            QTest::keyClick(viewer.m_viewEdit, Qt::Key_R, Qt::ControlModifier);
            QTRY_COMPARE(window->size(), QSize(320, 240));
            QTRY_COMPARE(viewer.geometry(), window->geometry());
            QTRY_COMPARE(viewer.m_viewEdit->width(), 320);
            QCOMPARE(viewer.m_viewEdit->height(), viewer.findChild<QMenuBar*>()->y());
        }));
    }

    void nothingToShowOpensNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("failureShown");
        QTest::newRow("a folder row") << "My Stuff" << QByteArray() << false;
        QTest::newRow("an empty file") << "empty.txt" << QByteArray("") << false;
        QTest::newRow("only FF FE") << "mark.txt" << QByteArray("\xFF\xFE") << false;
        QTest::newRow("removed after listing") << "gone.txt" << QByteArray("text") << false;
        QTest::newRow("a volume file") << "store.VOL" << QByteArray("text") << true;
    }
    void nothingToShowOpensNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, failureShown);
        QStringList files{"notes.txt"};
        if (name != QStringLiteral("My Stuff")) {
            QVERIFY(m_rig->WriteFile(kFonts + name, content));
            files.append(name);
            files.sort(Qt::CaseInsensitive);
        }
        const QStringList rows = QStringList{"My Stuff"} + files;
        auto window = OpenListed(rows);
        QVERIFY(window);
        if (name == QStringLiteral("gone.txt"))
            QVERIFY(m_rig->Remove(kFonts + name));

        QVERIFY(!View(*window, name, [](CQuickViewDlg&) {}));
        QCOMPARE(m_rig->messageBox.shown.size(), failureShown ? 1 : 0);
        if (failureShown)
            QCOMPARE(m_rig->messageBox.shown[0].text, QStringLiteral("Failed to load file"));
        QCOMPARE(g_refreshOnActivate.load(), 1);
    }

    void keysMoveAndCopyGivesTheExactText()
    {
        auto window = OpenListed({"My Stuff", "notes.txt"});
        QVERIFY(window);
        const QString plain = PlainUtf8Text(Lines(1000));
        QVERIFY(View(*window, "notes.txt", [&](CQuickViewDlg& viewer) {
            FileTextView& view = *viewer.m_viewEdit;
            const qint64 page = view.PageLines();
            QTest::keyClick(&view, Qt::Key_PageDown);
            QCOMPARE(view.TopLine(), page);
            QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(view.Caret().line, 1000);
            QCOMPARE(view.TopLine(), 1001 - page);
            QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
            QCOMPARE(view.TopLine(), 0);
            // Two lines and a bit, across a lone LF and a lone CR.
            QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
            QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line 1\nline 2\rl"));
            QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), plain);
            // A tap moves the caret and drops the selection.
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            QCOMPARE(view.Caret().line, 0);
            QVERIFY(!view.HasSelection());
        }));
        QVERIFY(m_rig->messageBox.shown.isEmpty());
    }

    // A line too long to paint whole shows its start and a mark; the caret, the selection
    // and Copy still reach its real end.
    void longLineIsSelectedAndCopiedToItsEnd()
    {
        const QString wide = QStringLiteral("0123456789").repeated(20000);
        QVERIFY(m_rig->WriteFile(kFonts + "wide.txt", "first\r\n" + wide.toUtf8()));
        auto window = OpenListed({"My Stuff", "notes.txt", "wide.txt"});
        QVERIFY(window);
        QVERIFY(View(*window, "wide.txt", [&](CQuickViewDlg& viewer) {
            FileTextView& view = *viewer.m_viewEdit;
            QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("first\r\n") + wide);
            QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(&view, Qt::Key_Down);
            QTest::keyClick(&view, Qt::Key_End);
            QCOMPARE(view.Caret(), (TextPosition{1, wide.size()}));
            QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("89"));
            QTest::keyClick(&view, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClick(&view, Qt::Key_Home, Qt::ShiftModifier);
            QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), wide);
            // A tap past the mark, at the far end of the line, is the line's real end.
            QTest::keyClick(&view, Qt::Key_Up);
            view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
            const QPoint farEnd(view.viewport()->width() - 1, view.fontMetrics().lineSpacing() * 3 / 2);
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, farEnd);
            QCOMPARE(view.Caret(), (TextPosition{1, wide.size()}));

            // Screen readers read the line as it shows: its start, then the mark, with the
            // caret at the real end after the mark.
            QTest::keyClick(&view, Qt::Key_End);
            QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
            const QString read = text->text(0, text->characterCount());
            QVERIFY(read.startsWith(QStringLiteral("first\r\n")));
            QVERIFY(read.endsWith(u'\u2026'));
            const QString start = read.mid(7, read.size() - 8);
            QVERIFY(start.size() < wide.size() && wide.startsWith(start));
            QCOMPARE(text->cursorPosition(), text->characterCount());
        }));
        QVERIFY(m_rig->messageBox.shown.isEmpty());
    }

    // The hex dump's widest line fits the smallest screen and the usual one whole.
    void hexDumpLinesFitTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("240x320") << QSize(240, 320);
        QTest::newRow("480x640") << QSize(480, 640);
    }
    void hexDumpLinesFitTheScreen()
    {
        QFETCH(QSize, screen);
        QVERIFY(m_rig->MakeFile(kFonts + "zeros.bin", 4096));
        auto window = OpenListed({"My Stuff", "notes.txt", "zeros.bin"});
        QVERIFY(window);
        DesktopScreen device(ScreenSize{screen.width(), screen.height()});
        device.AttachTo(window.get());
        QTRY_COMPARE(window->size(), screen);
        QVERIFY(View(*window, "zeros.bin", [&](CQuickViewDlg& viewer) {
            FileTextView& view = *viewer.m_viewEdit;
            QTRY_COMPARE(viewer.size(), screen);
            QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
            // A paint measures the lines shown, and sets the sideways range after it.
            view.viewport()->grab();
            QCoreApplication::processEvents();
            QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
            const QString widest = QStringLiteral("0x00000FF8 00 00 00 00 00 00 00 00 ");
            QVERIFY(view.fontMetrics().horizontalAdvance(widest) < view.viewport()->width());
            // Still readable.
            QVERIFY(QFontInfo(view.font()).pixelSize() >= 8);
        }));
    }

    // A name that starts with an invisible U+FEFF looks like its twin without it; each row
    // still shows, and is deleted as, the file it was listed from.
    void lookalikeRowsUseTheirOwnFiles()
    {
        const QString twin = QStringView(u"\uFEFFnotes.txt").toString();
        QVERIFY(m_rig->WriteFile(kFonts + twin, "the twin"));
        auto window = OpenListed({"My Stuff", "notes.txt", twin});
        QVERIFY(window);
        const QList<std::pair<QString, QByteArray>> files{{twin, "the twin"}, {"notes.txt", Lines(1000)}};
        for (const auto& [name, content] : files) {
            QVERIFY(View(*window, name, [&](CQuickViewDlg& viewer) {
                QTest::keyClick(viewer.m_viewEdit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(viewer.m_viewEdit, Qt::Key_C, Qt::ControlModifier);
            }));
            QCOMPARE(QApplication::clipboard()->text(), PlainUtf8Text(content));
        }
        Select(*window, twin);
        m_rig->messageBox.script = {MessageAnswer::Yes};
        window->OnDeleteItem();
        QTRY_VERIFY(Listed(*window, {"My Stuff", "notes.txt"}));
        auto kept = m_rig->FileSystem().OpenForReading(kFonts + "notes.txt");
        QVERIFY(kept);
        QCOMPARE(kept.value()->ReadToEnd().value(), Lines(1000));
        QVERIFY(!m_rig->FileSystem().GetAttributes(kFonts + twin));
    }

    void tooLargeASelectionIsRefused()
    {
        QVERIFY(m_rig->MakeFile(kFonts + "zeros.bin", 8 << 20));
        auto window = OpenListed({"My Stuff", "notes.txt", "zeros.bin"});
        QVERIFY(window);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QVERIFY(View(*window, "zeros.bin", [&](CQuickViewDlg& viewer) {
            FileTextView& view = *viewer.m_viewEdit;
            QCOMPARE(view.TopLine(), 0);
            QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        }));
        QCOMPARE(m_rig->messageBox.shown.size(), 1);
        QCOMPARE(m_rig->messageBox.shown[0].text, QStringLiteral("The selection is too large to copy."));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }
};

QTEST_MAIN(TestQuickView)
#include "tst_quickview.moc"

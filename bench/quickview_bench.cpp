// SPDX-License-Identifier: GPL-3.0-or-later
// Times Quick View through the main window (offscreen) and prints the figure for
// bench/quickview_bench.sh to compare with its peers.
//
//   quickview_bench view DEVICE_ROOT DEVICE_FOLDER NAME   from the command to the viewer's
//       first screen painted, for the file NAME listed in DEVICE_FOLDER's catalogue entry
//   quickview_bench idle DEVICE_ROOT DEVICE_FOLDER NAME   the same window with the row chosen
//       but no viewer: the baseline of the peak memory

#include "BenchPlatform.h"
#include "base/Globals.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"
#include "ui/dialogs/CQuickViewDlg.h"
#include "ui/controls/FileTextView.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

// Notes when the viewer's text area has painted its first screen, then closes the viewer.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QElapsedTimer& timer) : m_timer(timer) {}

    qint64 elapsedNs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || elapsedNs >= 0)
            return false;
        auto* view = qobject_cast<FileTextView*>(watched->parent());
        if (!view || watched != view->viewport())
            return false;
        // Handled first, then timed: the screen is painted once the event has been delivered.
        QCoreApplication::instance()->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        elapsedNs = m_timer.nsecsElapsed();
        if (auto* viewer = qobject_cast<CQuickViewDlg*>(view->window()))
            QTimer::singleShot(0, viewer, &QDialog::reject);
        return true;
    }

private:
    QElapsedTimer& m_timer;
};

int Fail(const QString& message)
{
    QTextStream(stderr) << message << '\n';
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 5 || (arguments[1] != QLatin1String("view") && arguments[1] != QLatin1String("idle")))
        return Fail(QStringLiteral("usage: quickview_bench view|idle DEVICE_ROOT DEVICE_FOLDER NAME"));
    auto root = DeviceRoot::Open(arguments[2]);
    if (!root.ok())
        return Fail(root.error().message);
    BenchPlatform platform(root.value());
    const PlatformServices services = platform.Services();
    CMainDlg window(services);
    window.show();
    const int entry = static_cast<int>(g_folderPaths.indexOf(arguments[3]));
    if (entry < 0)
        return Fail(QStringLiteral("no catalogue entry lists ") + arguments[3]);
    window.FolderBox().setCurrentIndex(entry);
    if (!platform.keyboard.WaitForLowering())
        return Fail(QStringLiteral("the listing never finished"));
    CFileListCtrl& list = window.FileList();
    int row = 0;
    while (row < list.GetItemCount() && list.GetItemText(row, 0) != arguments[4])
        ++row;
    if (row == list.GetItemCount())
        return Fail(QStringLiteral("no row ") + arguments[4]);
    list.setCurrentIndex(list.model()->index(row, 0));
    window.repaint();

    if (arguments[1] == QLatin1String("view")) {
        QElapsedTimer timer;
        FirstPaint firstPaint(timer);
        application.installEventFilter(&firstPaint);
        timer.start();
        window.OnQuickView();
        application.removeEventFilter(&firstPaint);
        if (firstPaint.elapsedNs < 0)
            return Fail(QStringLiteral("the viewer never painted"));
        std::printf("view ms %.3f\n", static_cast<double>(firstPaint.elapsedNs) / 1e6);
    }
    platform.real.threading.Shutdown();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Close-to-exit: the time from closing the main window to the end of its modal run (the
// window gone, every worker stopped or left behind), with a listing running on a slow medium
// beside the same close with nothing running. Medians of RUNS runs.
//
//   close_bench [RUNS]
//
// The slow medium takes 2 ms for each directory entry, so the 5,000-file listing that is
// running at the close would take about 10 s to finish. A medium that takes 1 s for one
// entry shows what a worker blocked inside one system call costs the close.

#include "MainWindowRig.h"

#include "base/Globals.h"
#include "support/SlowFileSystem.h"
#include "ui/window/CMainDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <compare>
#include <cstdio>
#include <memory>
#include <ratio>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kFiles = 5000;

enum class AtClose { NothingRunning, ListingRunning };

// One run: a fresh device and window; milliseconds from close() to the window's end.
double CloseOnce(AtClose atClose, std::chrono::microseconds perEntry)
{
    MainWindowRig rig;
    if (!rig.IsReady() || !rig.MakeStockFolders())
        return -1;
    for (int i = 0; i < kFiles; ++i)
        rig.MakeFile(QStringLiteral("\\Windows\\Fonts\\f%1.ttf").arg(i));
    SlowFileSystem medium(rig.FileSystem());
    auto window = std::make_unique<CMainDlg>(rig.Services(medium));
    window->show();
    QApplication::processEvents();
    if (atClose == AtClose::ListingRunning) {
        medium.SetDelay(perEntry);
        const int before = medium.EntriesRead();
        window->FolderBox().setCurrentIndex(static_cast<int>(g_folderNames.indexOf(QStringLiteral("Fonts"))));
        while (medium.EntriesRead() < before + 2)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    QElapsedTimer timer;
    timer.start();
    window->close();
    window.reset();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // A worker left behind still reads from this run's medium: let it end first.
    if (perEntry >= 1s)
        QThread::sleep(static_cast<unsigned long>(std::chrono::duration_cast<std::chrono::seconds>(perEntry + 1s).count()));
    return ms;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double MedianOf(int runs, AtClose atClose, std::chrono::microseconds perEntry)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(CloseOnce(atClose, perEntry));
    return Median(times);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;

    const double idle = MedianOf(runs, AtClose::NothingRunning, 0us);
    const double listing = MedianOf(runs, AtClose::ListingRunning, 2ms);
    const double blocked = MedianOf(std::min(runs, 3), AtClose::ListingRunning, 1s);

    QTextStream out(stdout);
    out << "close to exit, median of " << runs << " runs (ms)\n";
    out << QStringLiteral("  nothing running                                  %1\n").arg(idle, 8, 'f', 2);
    out << QStringLiteral("  listing %1 files, 2 ms an entry (~%2 s left)   %3   (%4 x the idle close)\n")
               .arg(kFiles)
               .arg(kFiles * 2 / 1000)
               .arg(listing, 8, 'f', 2)
               .arg(listing / idle, 0, 'f', 1);
    out << QStringLiteral("  a worker blocked in one 1 s read (left behind)   %1\n").arg(blocked, 8, 'f', 2);
    return 0;
}

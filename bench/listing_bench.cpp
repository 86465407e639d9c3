// Times one listing or one catalogue build over a device root, in this process, and prints
// the figures for bench/listing_bench.sh to compare with its peers.
//
//   listing_bench list DEVICE_ROOT DEVICE_FOLDER   scan, lengths, order, rows into the
//                                                  file list, and the list painted (offscreen)
//   listing_bench catalog DEVICE_ROOT              the whole catalogue build

#include "catalog/BuildFolderCatalog.h"
#include "catalog/CatalogLists.h"
#include "listing/OrderRows.h"
#include "listing/ScanFolder.h"
#include "platform/DeviceRoot.h"
#include "platform/IWaitCursor.h"
#include "platform/LinuxFileSystem.h"
#include "platform/StockSpecialFolders.h"
#include "ui/CFileListCtrl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>
#include <utility>

namespace {

class NoWaitCursor : public IWaitCursor {
public:
    void Show() override {}
    void Hide() override {}
};

int Fail(const QString& message)
{
    QTextStream(stderr) << message << '\n';
    return 2;
}

int RunList(LinuxFileSystem& fileSystem, const QString& folder)
{
    CFileListCtrl list;
    list.InsertColumn(0, QStringLiteral("Filename"));
    list.InsertColumn(1, QStringLiteral("Filesize"));
    list.resize(480, 560);
    list.show();
    QCoreApplication::processEvents();

    QStringList names;
    QStringList sizes;
    QElapsedTimer timer;
    timer.start();
    RowBuffers rows{names, sizes};
    // Folders are hidden after start-up.
    CollectEntryRows(fileSystem, folder, QStringLiteral("Bench"), FolderRows::Hide, rows);
    OrderedRows ordered = OrderRows(names, sizes, FolderRows::Hide);
    list.InsertItems(std::move(ordered.names), std::move(ordered.sizes));
    list.repaint();
    QCoreApplication::processEvents();
    const qint64 elapsed = timer.nsecsElapsed();

    std::printf("rows %d ms %.3f\n", list.GetItemCount(), static_cast<double>(elapsed) / 1e6);
    return list.GetItemCount() == names.size() ? 0 : Fail(QStringLiteral("rows lost on the way to the list"));
}

int RunCatalog(LinuxFileSystem& fileSystem)
{
    StockSpecialFolders specialFolders;
    NoWaitCursor waitCursor;
    QStringList paths;
    QStringList names;
    QStringList subfolderPaths;
    CatalogLists catalog{paths, names, subfolderPaths};
    QElapsedTimer timer;
    timer.start();
    BuildFolderCatalog(fileSystem, specialFolders, waitCursor, catalog);
    const qint64 elapsed = timer.nsecsElapsed();
    std::printf("entries %lld ms %.3f\n", static_cast<long long>(paths.size()), static_cast<double>(elapsed) / 1e6);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return Fail(QStringLiteral("usage: listing_bench list DEVICE_ROOT DEVICE_FOLDER | catalog DEVICE_ROOT"));
    auto root = DeviceRoot::Open(arguments[2]);
    if (!root.ok())
        return Fail(root.error().message);
    LinuxFileSystem fileSystem(root.value());
    if (arguments[1] == QLatin1String("list") && arguments.size() == 4)
        return RunList(fileSystem, arguments[3]);
    if (arguments[1] == QLatin1String("catalog"))
        return RunCatalog(fileSystem);
    return Fail(QStringLiteral("unknown mode ") + arguments[1]);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Times one listing or one catalogue build over a device root and prints the figures for
// bench/listing_bench.sh to compare with its peers.
//
//   listing_bench list DEVICE_ROOT DEVICE_FOLDER   through the main window (offscreen): from
//       choosing the folder's entry in the folder box to its last row painted in the list
//   listing_bench picker DEVICE_ROOT DEVICE_FOLDER  the device file picker (offscreen) opening
//       on the folder with every file shown: from creating the picker to its rows painted
//   listing_bench catalog DEVICE_ROOT              the whole catalogue build

#include "BenchPlatform.h"
#include "base/Globals.h"
#include "base/OperationContext.h"
#include "catalog/BuildFolderCatalog.h"
#include "catalog/CatalogLists.h"
#include "platform/desktop/DevicePickerDialog.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListView>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

int Fail(const QString& message)
{
    QTextStream(stderr) << message << '\n';
    return 2;
}

int RunList(const std::shared_ptr<DeviceRoot>& root, const QString& folder)
{
    BenchPlatform platform(root);
    const PlatformServices services = platform.Services();
    CMainDlg window(services);
    // The folder box is filled, and Hide Folders turned on, while the window is first shown.
    window.show();
    const int entry = static_cast<int>(g_folderPaths.indexOf(folder));
    if (entry < 0)
        return Fail(QStringLiteral("no catalogue entry lists ") + folder);

    QElapsedTimer timer;
    timer.start();
    window.FolderBox().setCurrentIndex(entry);
    if (!platform.keyboard.WaitForLowering())
        return Fail(QStringLiteral("the listing never finished"));
    window.FileList().repaint();
    const qint64 elapsed = timer.nsecsElapsed();

    std::printf("rows %d ms %.3f\n", window.FileList().GetItemCount(), static_cast<double>(elapsed) / 1e6);
    platform.real.threading.Shutdown();
    return 0;
}

int RunPicker(LinuxFileSystem& fileSystem, const QString& folder)
{
    QtMessageBox messageBox;
    // The main window's size in the list mode, so that both paint as many rows.
    QWidget owner;
    owner.resize(480, 640);
    owner.show();
    FilePickRequest request;
    request.title = QStringLiteral("Select File");
    request.filters = {{QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")}};
    request.startFolder = folder;

    QElapsedTimer timer;
    timer.start();
    DevicePickerDialog picker(fileSystem, messageBox, PickMode::Open, request, &owner);
    picker.show();
    auto* list = picker.findChild<QListView*>();
    list->viewport()->repaint();
    const qint64 elapsed = timer.nsecsElapsed();

    std::printf("rows %d ms %.3f\n", list->model()->rowCount(), static_cast<double>(elapsed) / 1e6);
    return 0;
}

int RunCatalog(const std::shared_ptr<DeviceRoot>& root)
{
    BenchPlatform platform(root);
    QStringList paths;
    QStringList names;
    QStringList subfolderPaths;
    CatalogLists catalog{paths, names, subfolderPaths};
    QElapsedTimer timer;
    timer.start();
    BuildFolderCatalog(MakeOperationContext(platform.Services(), nullptr), catalog);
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
        return Fail(QStringLiteral("usage: listing_bench list|picker DEVICE_ROOT DEVICE_FOLDER | catalog DEVICE_ROOT"));
    auto root = DeviceRoot::Open(arguments[2]);
    if (!root.ok())
        return Fail(root.error().message);
    LinuxFileSystem fileSystem(root.value());
    if (arguments[1] == QLatin1String("list") && arguments.size() == 4)
        return RunList(root.value(), arguments[3]);
    if (arguments[1] == QLatin1String("picker") && arguments.size() == 4)
        return RunPicker(fileSystem, arguments[3]);
    if (arguments[1] == QLatin1String("catalog"))
        return RunCatalog(root.value());
    return Fail(QStringLiteral("unknown mode ") + arguments[1]);
}

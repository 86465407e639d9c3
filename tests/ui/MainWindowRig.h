// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/FakeFilePicker.h"
#include "support/FakeMessageBox.h"
#include "support/FakeProgressDialog.h"
#include "support/FakeNamePrompt.h"
#include "support/FakeScreen.h"
#include "support/FakeShell.h"
#include "support/FakeSoftKeyboard.h"
#include "support/FakeSystemInfo.h"
#include "support/FakeWaitCursor.h"
#include "support/TempDevice.h"
#include "platform/PlatformServices.h"
#include "platform/desktop/QtThreading.h"
#include "platform/devicefs/StockSpecialFolders.h"

#include <QString>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>

// The real threads, counting the workers started and letting a test act as shutdown begins.
class RecordingThreading : public IThreading {
public:
    void StartWorker(std::function<void()> work) override;
    bool RunOnUiThread(const std::function<void()>& request) override;
    std::stop_token WorkStopToken() const override { return m_threads.WorkStopToken(); }
    void Shutdown() override;

    std::atomic<int> workersStarted{0};
    std::atomic<int> workersRunning{0};
    // Runs on the UI thread when the window shuts the threads down, before they stop.
    std::function<void()> onShutdown;

private:
    QtThreading m_threads;
};

// A main window's platform: a real device file system on a temporary root, real threads,
// and scripted fakes for what faces a person.
class MainWindowRig {
public:
    MainWindowRig();
    // On a device root made elsewhere.
    explicit MainWindowRig(const QString& hostRoot);

    // False, with the reason in Problem(), when the device root could not be made.
    bool IsReady() const { return m_device.IsValid(); }
    QString Problem() const { return m_problem; }

    PlatformServices Services();
    // The same, over another file system (one that wraps FileSystem()).
    PlatformServices Services(IFileSystem& fileSystem);
    LinuxFileSystem& FileSystem() { return m_device.Fs(); }
    std::shared_ptr<const DeviceRoot> Root() const { return m_device.Root(); }
    QString HostRoot() const { return m_device.HostRoot(); }

    // Host-side set-up; device paths as the program writes them ("\\Windows\\a.jpg").
    bool MakeFolder(const QString& devicePath);
    bool MakeFile(const QString& devicePath, qint64 length = 0);
    bool WriteFile(const QString& devicePath, const QByteArray& content);
    bool Remove(const QString& devicePath);
    // The folders of a stock device.
    bool MakeStockFolders();

    FakeMessageBox messageBox;
    FakeScreen screen;
    FakeSystemInfo systemInfo;
    FakeSoftKeyboard softKeyboard;
    FakeWaitCursor waitCursor;
    RecordingThreading threading;
    StockSpecialFolders specialFolders;
    FakeShell shell;
    FakeFilePicker filePicker;
    FakeProgressDialog progressDialog;
    FakeNamePrompt namePrompt;

private:
    void Prepare();
    QString HostPath(const QString& devicePath) const;

    TempDevice m_device;
    QString m_problem;
};

// A window test's init(): a new rig in `rig` (a std::unique_ptr) over a stock device's
// folders. The test is skipped where no device root can be made here, and fails where the
// folders cannot be made.
#define OPEN_STOCK_RIG(rig)                             \
    do {                                                \
        (rig) = std::make_unique<MainWindowRig>();      \
        if (!(rig)->IsReady())                          \
            QSKIP(qPrintable((rig)->Problem()));        \
        QVERIFY((rig)->MakeStockFolders());             \
    } while (false)

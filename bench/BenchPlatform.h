#pragma once

#include "platform/PlatformServices.h"
#include "platform/desktop/DesktopScreen.h"
#include "platform/desktop/DeviceFilePicker.h"
#include "platform/desktop/LinuxSystemInfo.h"
#include "platform/desktop/QtMessageBox.h"
#include "platform/desktop/QtProgressDialog.h"
#include "platform/desktop/QtThreading.h"
#include "platform/desktop/QtWaitCursor.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"
#include "platform/devicefs/StockSpecialFolders.h"
#include "platform/ISoftKeyboard.h"
#include "platform/shell/LinuxShell.h"
#include "ui/dialogs/DialogNamePrompt.h"

#include <QEventLoop>
#include <QTimer>

#include <memory>

// A listing run lowers the soft keyboard as its last step on the UI thread, so a lowering
// tells a bench that a run has put its rows into the list.
class RunCountingKeyboard : public ISoftKeyboard {
public:
    void Raise() override {}
    void Lower() override
    {
        ++lowered;
        if (m_waiting)
            m_waiting->quit();
    }

    // Runs the event loop until the next lowering; false when none comes in time.
    bool WaitForLowering()
    {
        constexpr int kGiveUpMs = 600'000;
        const int before = lowered;
        QEventLoop loop;
        QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
        m_waiting = &loop;
        loop.exec();
        m_waiting = nullptr;
        return lowered > before;
    }

    int lowered = 0;

private:
    QEventLoop* m_waiting = nullptr;
};

// The program's own platform services for a bench's main window at 480x640, with the keyboard
// that tells when a listing ends.
struct BenchPlatform {
    BenchPlatform(const std::shared_ptr<DeviceRoot>& root, LinuxFileSystem& fileSystem)
        : fileSystem(fileSystem),
          filePicker(fileSystem, messageBox),
          namePrompt(keyboard, messageBox),
          shell(root, fileSystem, messageBox)
    {
    }

    PlatformServices Services()
    {
        return PlatformServices{messageBox, screen,     systemInfo,     keyboard,
                                waitCursor, threading,  fileSystem,     specialFolders,
                                shell,      filePicker, progressDialog, namePrompt};
    }

    LinuxFileSystem& fileSystem;
    StockSpecialFolders specialFolders;
    QtMessageBox messageBox;
    DesktopScreen screen{ScreenSize{480, 640}};
    LinuxSystemInfo systemInfo;
    RunCountingKeyboard keyboard;
    QtWaitCursor waitCursor;
    QtThreading threading;
    DeviceFilePicker filePicker;
    QtProgressDialog progressDialog;
    DialogNamePrompt namePrompt;
    LinuxShell shell;
};

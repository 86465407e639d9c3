// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/PlatformServices.h"
#include "platform/desktop/DesktopScreen.h"
#include "platform/desktop/DeviceFilePicker.h"
#include "platform/desktop/LinuxSystemInfo.h"
#include "platform/desktop/QtMessageBox.h"
#include "platform/desktop/QtProgressDialog.h"
#include "platform/desktop/QtSoftKeyboard.h"
#include "platform/desktop/QtThreading.h"
#include "platform/desktop/QtWaitCursor.h"
#include "platform/desktop/SoftKeyboardGuard.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"
#include "platform/devicefs/StockSpecialFolders.h"
#include "platform/shell/LinuxShell.h"
#include "ui/dialogs/DialogNamePrompt.h"

#include <memory>

// The program's own platform services over one device root, built in one place for the
// program and for whatever else runs the real window.
class RealPlatform {
public:
    RealPlatform(const std::shared_ptr<DeviceRoot>& root, ScreenSize screenSize,
                 QtThreading::LeftBehind leftBehind);

    RealPlatform(const RealPlatform&) = delete;
    RealPlatform& operator=(const RealPlatform&) = delete;

    PlatformServices Services();
    // The same with another message box and keyboard in the window's hands; the pieces built
    // over them here (the picker, the name prompt, the shell) keep the real ones.
    PlatformServices Services(IMessageBox& messages, ISoftKeyboard& keyboard);

    LinuxFileSystem fileSystem;
    StockSpecialFolders specialFolders;
    QtMessageBox messageBox;
    DesktopScreen screen;
    LinuxSystemInfo systemInfo;
    QtSoftKeyboard inputPanel;
    SoftKeyboardGuard softKeyboard;
    QtWaitCursor waitCursor;
    QtThreading threading;
    DeviceFilePicker filePicker;
    QtProgressDialog progressDialog;
    DialogNamePrompt namePrompt;
    LinuxShell shell;
};

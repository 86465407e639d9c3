// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RealPlatform.h"

RealPlatform::RealPlatform(const std::shared_ptr<DeviceRoot>& root, ScreenSize screenSize,
                           QtThreading::LeftBehind leftBehind)
    : fileSystem(root),
      screen(screenSize),
      softKeyboard(inputPanel),
      threading(leftBehind),
      filePicker(fileSystem, messageBox),
      namePrompt(softKeyboard, messageBox, screen),
      shell(root, fileSystem, messageBox)
{
}

PlatformServices RealPlatform::Services()
{
    return Services(messageBox, softKeyboard);
}

PlatformServices RealPlatform::Services(IMessageBox& messages, ISoftKeyboard& keyboard)
{
    return PlatformServices{messages,   screen,     systemInfo,     keyboard,
                            waitCursor, threading,  fileSystem,     specialFolders,
                            shell,      filePicker, progressDialog, namePrompt};
}

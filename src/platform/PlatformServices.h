// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class IFilePicker;
class IFileSystem;
class IMessageBox;
class IProgressDialog;
class INamePrompt;
class IScreen;
class IShell;
class ISoftKeyboard;
class ISpecialFolders;
class ISystemInfo;
class IThreading;
class IWaitCursor;

// The platform as the program above sees it: one interface per service, real ones in the
// program, scripted fakes in tests.
struct PlatformServices {
    IMessageBox& messageBox;
    IScreen& screen;
    ISystemInfo& systemInfo;
    ISoftKeyboard& softKeyboard;
    IWaitCursor& waitCursor;
    IThreading& threading;
    IFileSystem& fileSystem;
    ISpecialFolders& specialFolders;
    IShell& shell;
    IFilePicker& filePicker;
    IProgressDialog& progressDialog;
    INamePrompt& namePrompt;
};

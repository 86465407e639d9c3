// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/PlatformServices.h"

#include <QPointer>
#include <QWidget>

class IFilePicker;
class IFileSystem;
class IMessageBox;
class INamePrompt;
class IProgressDialog;
class IShell;
class ISpecialFolders;
class IWaitCursor;

// What every operation works with: the device, the services that ask and tell a person or
// start another program, and the window its questions, pickers and progress belong to. The
// main window makes one and hands it to each operation it calls; a test makes one over its
// fakes.
struct OperationContext {
    IFileSystem& fileSystem;
    ISpecialFolders& specialFolders;
    IMessageBox& messageBox;
    INamePrompt& namePrompt;
    IFilePicker& filePicker;
    IProgressDialog& progressDialog;
    IWaitCursor& waitCursor;
    IShell& shell;
    QPointer<QWidget> owner;
};

// The context over the program's services, for operations whose dialogs owner holds.
inline OperationContext MakeOperationContext(const PlatformServices& services, QWidget* owner)
{
    return {services.fileSystem, services.specialFolders, services.messageBox, services.namePrompt,
            services.filePicker, services.progressDialog, services.waitCursor, services.shell, owner};
}

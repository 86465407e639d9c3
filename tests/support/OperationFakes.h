// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/OperationContext.h"
#include "platform/devicefs/StockSpecialFolders.h"
#include "support/FakeFilePicker.h"
#include "support/FakeMessageBox.h"
#include "support/FakeNamePrompt.h"
#include "support/FakeProgressDialog.h"
#include "support/FakeShell.h"
#include "support/FakeWaitCursor.h"

class IFileSystem;
class QWidget;

// A scripted fake for every service an operation may ask, and the stock special folders.
struct OperationFakes {
    // The context over these and a real (or wrapped) file system.
    OperationContext Context(IFileSystem& fileSystem, QWidget* owner = nullptr);

    StockSpecialFolders specialFolders;
    FakeMessageBox messageBox;
    FakeNamePrompt namePrompt;
    FakeFilePicker filePicker;
    FakeProgressDialog progressDialog;
    FakeWaitCursor waitCursor;
    FakeShell shell;
};

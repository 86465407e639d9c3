// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/OperationFakes.h"

OperationContext OperationFakes::Context(IFileSystem& fileSystem, QWidget* owner)
{
    return {fileSystem, specialFolders, messageBox, namePrompt, filePicker, progressDialog, waitCursor, shell, owner};
}

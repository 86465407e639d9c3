// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

class IFileSystem;
class IMessageBox;
class INamePrompt;

// What the naming operations work with: the device, the person's answers, and the window
// their dialogs belong to.
struct NamingContext {
    IFileSystem& fileSystem;
    IMessageBox& messageBox;
    INamePrompt& namePrompt;
    QPointer<QWidget> owner;
};

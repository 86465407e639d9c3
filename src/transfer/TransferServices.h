// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

class IFilePicker;
class IFileSystem;
class IMessageBox;
class IProgressDialog;

// What the transfer operations need of the platform, and the window their progress shows in.
struct TransferServices {
    IFileSystem& fileSystem;
    IMessageBox& messageBox;
    IFilePicker& filePicker;
    IProgressDialog& progressDialog;
    QPointer<QWidget> window;
};

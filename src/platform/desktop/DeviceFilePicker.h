// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IFilePicker.h"

class IFileSystem;
class IMessageBox;

// The real picker: runs the device's picker dialog modally over its owner and answers once the
// owner is active again. UI thread only.
class DeviceFilePicker : public IFilePicker {
public:
    DeviceFilePicker(IFileSystem& fileSystem, IMessageBox& messageBox);

    std::optional<QString> Pick(PickMode mode, const FilePickRequest& request) override;

private:
    IFileSystem& m_fileSystem;
    IMessageBox& m_messageBox;
};

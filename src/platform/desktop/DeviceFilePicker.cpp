// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/DeviceFilePicker.h"

#include "platform/desktop/DevicePickerDialog.h"
#include "platform/OwnerActivation.h"

DeviceFilePicker::DeviceFilePicker(IFileSystem& fileSystem, IMessageBox& messageBox)
    : m_fileSystem(fileSystem), m_messageBox(messageBox)
{
}

std::optional<QString> DeviceFilePicker::Pick(PickMode mode, const FilePickRequest& request)
{
    std::optional<QString> picked;
    {
        DevicePickerDialog dialog(m_fileSystem, m_messageBox, mode, request, request.owner.data());
        if (dialog.exec() == QDialog::Accepted)
            picked = dialog.Picked();
    }
    WaitForOwnerActivation(request.owner.data());
    return picked;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/ActivationRequest.h"

std::optional<ShellRequest> ActivationRequest(const SelectedRow& row)
{
    if (row.folder.isEmpty() || row.name.isEmpty())
        return std::nullopt;
    ShellRequest request;
    if (row.isFolder) {
        request.file = DevicePrograms::kFileExplorer;
        request.parameters = row.fullPath;
    } else {
        request.file = row.fullPath;
    }
    return request;
}

#include "ui/window/ActivationRequest.h"

#include "listing/RowBuffers.h"

std::optional<ShellRequest> ActivationRequest(const QString& pathBoxText, const QString& name,
                                              const QString& sizeText)
{
    if (pathBoxText.isEmpty() || name.isEmpty())
        return std::nullopt;
    const QString fullPath = pathBoxText + name;
    ShellRequest request;
    if (IsFolderRow(sizeText)) {
        request.file = DevicePrograms::kFileExplorer;
        request.parameters = fullPath;
    } else {
        request.file = fullPath;
    }
    return request;
}

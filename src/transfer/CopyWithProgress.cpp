#include "transfer/CopyWithProgress.h"

#include "app/ActivationRefreshPause.h"
#include "platform/IProgressDialog.h"
#include "transfer/TransferServices.h"

std::optional<FileIdentity> CopyWithProgress(const TransferServices& services, const QString& source,
                                             const QString& destination, IfExists ifExists, CopyPurpose purpose)
{
    ProgressRequest request;
    request.owner = services.window;
    request.title = QStringLiteral("Copying");
    request.itemName = source.mid(source.lastIndexOf(u'\\') + 1);

    Expected<FileIdentity> copied = Error{ErrorKind::Io, QStringLiteral("The copy did not run")};
    const ActivationRefreshPause pause;
    services.progressDialog.Run(request, [&](const ProgressChannel& channel) {
        CopyRequest copy;
        copy.ifExists = ifExists;
        copy.purpose = purpose;
        copy.progress = channel.report;
        copy.cancel = channel.cancel;
        copied = services.fileSystem.CopyFile(source, destination, copy);
    });
    if (!copied)
        return std::nullopt;
    return copied.value();
}

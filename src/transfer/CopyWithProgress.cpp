#include "transfer/CopyWithProgress.h"

#include "base/ActivationRefreshPause.h"
#include "platform/IProgressDialog.h"
#include "transfer/TransferServices.h"

#include <QCoreApplication>

std::optional<FileIdentity> CopyWithProgress(const TransferServices& services, const QString& source,
                                             const QString& destination, IfExists ifExists, Durability durability)
{
    ProgressRequest request;
    request.owner = services.window;
    request.title = QCoreApplication::translate("Message", "Copying");
    request.itemName = source.mid(source.lastIndexOf(u'\\') + 1);

    Expected<FileIdentity> copied = Error{ErrorKind::Io, QStringLiteral("The copy did not run")};
    const ActivationRefreshPause pause;
    services.progressDialog.Run(request, [&](const ProgressChannel& channel) {
        CopyRequest copy;
        copy.ifExists = ifExists;
        copy.durability = durability;
        copy.progress = channel.report;
        copy.cancel = channel.cancel;
        copied = services.fileSystem.CopyFile(source, destination, copy);
    });
    if (!copied)
        return std::nullopt;
    return copied.value();
}

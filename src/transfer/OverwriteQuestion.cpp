#include "transfer/OverwriteQuestion.h"

#include "base/Questions.h"
#include "base/FileExists.h"
#include "transfer/TransferServices.h"

std::optional<IfExists> DecideOverwrite(const TransferServices& services, const QString& destination,
                                        const QString& subject)
{
    if (!FileExists(services.fileSystem, destination))
        return IfExists::Fail;
    if (!AskYesNo(services.messageBox,
                  QStringLiteral("Do you wish to overwrite \"") + subject + QStringLiteral("\"?")))
        return std::nullopt;
    return IfExists::Replace;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/OverwriteQuestion.h"

#include "base/Questions.h"
#include "base/FileExists.h"
#include "transfer/TransferServices.h"

#include <QCoreApplication>

std::optional<IfExists> DecideOverwrite(const TransferServices& services, const QString& destination,
                                        const QString& subject)
{
    if (!FileExists(services.fileSystem, destination))
        return IfExists::Fail;
    if (!AskYesNo(services.messageBox,
                  QCoreApplication::translate("Message", "Do you wish to overwrite \"%1\"?").arg(subject)))
        return std::nullopt;
    return IfExists::Replace;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/OverwriteQuestion.h"

#include "base/FileExists.h"
#include "base/OperationContext.h"
#include "base/Questions.h"

#include <QCoreApplication>

std::optional<IfExists> DecideOverwrite(const OperationContext& context, const QString& destination,
                                        const QString& subject)
{
    if (!FileExists(context.fileSystem, destination))
        return IfExists::Fail;
    if (!AskYesNo(context.messageBox,
                  QCoreApplication::translate("Message", "Do you wish to overwrite \"%1\"?").arg(subject)))
        return std::nullopt;
    return IfExists::Replace;
}

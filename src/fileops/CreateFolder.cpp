// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/CreateFolder.h"

#include "base/FailureReason.h"
#include "base/Questions.h"
#include "platform/IFileSystem.h"
#include "platform/IMessageBox.h"
#include "platform/INamePrompt.h"

#include <QCoreApplication>

#include <optional>

OperationOutcome AskAndCreateFolder(const OperationContext& context, const QString& folder)
{
    const std::optional<QString> name = context.namePrompt.AskName({context.owner, NameDialog::NewFolder, QString()});
    if (!name || name->isEmpty())
        return {NextStep::RefreshAll};
    // The name goes to the device as typed; the device alone decides what it accepts.
    const Status created = context.fileSystem.CreateFolder(folder + *name + QLatin1Char('\\'));
    if (created)
        return {NextStep::ListAgainThenRefreshAll};
    TellFailure(context.messageBox, QCoreApplication::translate("Message", "Failed to create folder."),
                NameFailureReason(*name, created.error()));
    return {NextStep::RefreshAll};
}

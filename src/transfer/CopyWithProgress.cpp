// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/CopyWithProgress.h"

#include "base/ActivationRefreshPause.h"
#include "base/FailureReason.h"
#include "base/OperationContext.h"
#include "base/Questions.h"
#include "listing/SizeText.h"
#include "platform/DevicePathText.h"
#include "platform/IProgressDialog.h"

#include <QCoreApplication>

#include <functional>
#include <variant>

namespace {

// The work of a transfer of source on a worker, behind its progress dialog, with the activation
// refresh held off.
void RunWithProgress(const OperationContext& context, const QString& source,
                     const std::function<void(const ProgressChannel&)>& work)
{
    ProgressRequest request;
    request.owner = context.owner;
    request.title = QCoreApplication::translate("Message", "Copying");
    request.itemName = LastNameOf(source);
    request.sizeText = SizeText;
    const ActivationRefreshPause pause;
    context.progressDialog.Run(request, work);
}

}  // namespace

std::optional<CopyDone> CopyWithProgress(const OperationContext& context, const QString& source,
                                         const QString& destination, IfExists ifExists, CopyPurpose purpose)
{
    Expected<FileIdentity> copied = Error{ErrorKind::Io, QCoreApplication::translate("Message", "The copy did not run")};
    QString told;
    bool sourceStays = false;
    RunWithProgress(context, source, [&](const ProgressChannel& channel) {
        CopyRequest copy;
        copy.ifExists = ifExists;
        copy.purpose = purpose;
        copy.progress = channel.report;
        copy.cancel = channel.cancel;
        copy.tell = [&told](const QString& text) { told = text; };
        copy.sourceStays = [&sourceStays] { sourceStays = true; };
        copied = context.fileSystem.CopyFile(source, destination, copy);
    });
    if (!told.isEmpty())
        TellFailure(context.messageBox, told);
    if (copied)
        return CopyDone{copied.value(), sourceStays};
    // The person who cancelled knows; any other failure would look like success.
    if (copied.error().kind != ErrorKind::Cancelled) {
        const QString what = purpose == CopyPurpose::Move
                                 ? QCoreApplication::translate("Message", "Failed to move \"%1\".")
                                 : QCoreApplication::translate("Message", "Failed to copy \"%1\".");
        TellFailure(context.messageBox, what.arg(LastNameOf(source)), FailureReason(copied.error()));
    }
    // Made, though the medium did not confirm it: the list shows it, and no source goes.
    if (copied.error().kind == ErrorKind::NotOnMedium)
        return CopyDone{};
    return std::nullopt;
}

Status DeleteWithProgress(const OperationContext& context, const QString& source, const FileIdentity& copied)
{
    Status deleted = Error{ErrorKind::Io, QCoreApplication::translate("Message", "The delete did not run")};
    RunWithProgress(context, source,
                    [&](const ProgressChannel&) { deleted = context.fileSystem.DeleteFile(source, copied); });
    return deleted;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/CopyWithProgress.h"

#include "base/ActivationRefreshPause.h"
#include "base/FailureReason.h"
#include "base/Questions.h"
#include "listing/SizeText.h"
#include "platform/IProgressDialog.h"
#include "transfer/TransferServices.h"

#include <QCoreApplication>

#include <functional>
#include <variant>

namespace {

QString NameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(u'\\') + 1);
}

// The work of a transfer of source on a worker, behind its progress dialog, with the activation
// refresh held off.
void RunWithProgress(const TransferServices& services, const QString& source,
                     const std::function<void(const ProgressChannel&)>& work)
{
    ProgressRequest request;
    request.owner = services.window;
    request.title = QCoreApplication::translate("Message", "Copying");
    request.itemName = NameOf(source);
    request.sizeText = SizeText;
    const ActivationRefreshPause pause;
    services.progressDialog.Run(request, work);
}

}  // namespace

std::optional<CopyDone> CopyWithProgress(const TransferServices& services, const QString& source,
                                         const QString& destination, IfExists ifExists, CopyPurpose purpose)
{
    Expected<FileIdentity> copied = Error{ErrorKind::Io, QCoreApplication::translate("Message", "The copy did not run")};
    QString told;
    bool sourceStays = false;
    RunWithProgress(services, source, [&](const ProgressChannel& channel) {
        CopyRequest copy;
        copy.ifExists = ifExists;
        copy.purpose = purpose;
        copy.progress = channel.report;
        copy.cancel = channel.cancel;
        copy.tell = [&told](const QString& text) { told = text; };
        copy.sourceStays = [&sourceStays] { sourceStays = true; };
        copied = services.fileSystem.CopyFile(source, destination, copy);
    });
    if (!told.isEmpty())
        TellFailure(services.messageBox, told);
    if (copied)
        return CopyDone{copied.value(), sourceStays};
    // The person who cancelled knows; any other failure would look like success.
    if (copied.error().kind != ErrorKind::Cancelled) {
        const QString what = purpose == CopyPurpose::Move
                                 ? QCoreApplication::translate("Message", "Failed to move \"%1\".")
                                 : QCoreApplication::translate("Message", "Failed to copy \"%1\".");
        TellFailure(services.messageBox, what.arg(NameOf(source)), FailureReason(copied.error()));
    }
    // Made, though the medium did not confirm it: the list shows it, and no source goes.
    if (copied.error().kind == ErrorKind::NotOnMedium)
        return CopyDone{};
    return std::nullopt;
}

Status DeleteWithProgress(const TransferServices& services, const QString& source, const FileIdentity& copied)
{
    Status deleted = Error{ErrorKind::Io, QCoreApplication::translate("Message", "The delete did not run")};
    RunWithProgress(services, source,
                    [&](const ProgressChannel&) { deleted = services.fileSystem.DeleteFile(source, copied); });
    return deleted;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/DeleteItem.h"

#include "base/FailureReason.h"
#include "base/IsLink.h"
#include "base/OperationContext.h"
#include "base/Questions.h"
#include "fileops/EmptyFolderTree.h"
#include "fileops/RemoveFileConfirmed.h"
#include "platform/IFileSystem.h"
#include "platform/IMessageBox.h"
#include "platform/IWaitCursor.h"

#include <memory>
#include <optional>

#include <QCoreApplication>

namespace {

QString Quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Which folder is at that path now; nullopt when none can be opened there.
std::optional<FolderIdentity> FolderAt(IFileSystem& fileSystem, const QString& folderPath)
{
    const auto open = fileSystem.OpenFolder(folderPath);
    if (!open)
        return std::nullopt;
    const Expected<FolderIdentity> identity = open.value()->Identity();
    return identity ? std::optional(identity.value()) : std::nullopt;
}

// The folder delete itself: true once the folder has gone.
bool DeleteFolder(const OperationContext& context, const QString& path, const QString& name)
{
    IFileSystem& fileSystem = context.fileSystem;
    IMessageBox& messageBox = context.messageBox;
    if (!AskYesNo(messageBox, QCoreApplication::translate("Message", "Are you sure you want to delete %1 folder?")
                                  .arg(Quoted(name))))
        return false;
    const QString folderPath = path + QLatin1Char('\\');
    if (fileSystem.RemoveFolder(folderPath))
        return true;
    // A link that could not go as a link has no contents of its own to offer.
    if (IsLink(fileSystem, path))
        return false;
    if (!AskYesNo(messageBox, QCoreApplication::translate("Message", "Do you wish to delete all the files in %1 folder?")
                                  .arg(Quoted(name))))
        return false;
    const WaitCursorScope busy(context.waitCursor);
    const std::optional<FolderIdentity> emptied = FolderAt(fileSystem, folderPath);
    EmptyFolderTree(fileSystem, folderPath);
    // Only the folder that was emptied goes, never one moved into its place meanwhile.
    if (!emptied || FolderAt(fileSystem, folderPath) != emptied)
        return false;
    return fileSystem.RemoveFolder(folderPath, LinksOnPath::Refuse).ok();
}

}  // namespace

OperationOutcome DeleteFileItem(const OperationContext& context, const QString& path, const QString& name)
{
    IMessageBox& messageBox = context.messageBox;
    if (!AskYesNo(messageBox,
                  QCoreApplication::translate("Message", "Are you sure you want to delete %1?").arg(Quoted(name))))
        return {};
    const Expected<RemoveResult> removed = RemoveFileConfirmed(context.fileSystem, messageBox, path);
    if (removed)
        return ListAgainIf(removed.value() == RemoveResult::Deleted);
    // A read-only attribute that could not be cleared is a failure to remove, too.
    // A version saved over it meanwhile and kept under another name: the reason says where.
    TellFailure(messageBox, QCoreApplication::translate("Message", "Failed to remove %1.").arg(Quoted(name)),
                FailureReason(removed.error()));
    return {};
}

OperationOutcome DeleteFolderItem(const OperationContext& context, const QString& path, const QString& name)
{
    return {DeleteFolder(context, path, name) ? NextStep::ListAgainThenRefreshAll : NextStep::RefreshAll};
}

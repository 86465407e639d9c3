// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/MovedSource.h"

#include "base/FailureReason.h"
#include "base/OperationContext.h"
#include "base/Questions.h"
#include "fileops/RemoveFileConfirmed.h"
#include "platform/DevicePathText.h"
#include "platform/IFileSystem.h"
#include "transfer/CopyWithProgress.h"

#include <memory>
#include <utility>

#include <QCoreApplication>

namespace {

// Whether the file at path is the one moved: a rename took it there whole, so nothing of the
// source is left, even when the source's name, looked up without regard to case, finds it.
bool IsTheMovedFile(IFileSystem& fileSystem, const QString& path, const FileIdentity& moved)
{
    auto opened = fileSystem.OpenForReading(path);
    if (!opened)
        return false;
    const Expected<FileStatus> status = opened.value()->Status();
    return status && status.value().identity == moved;
}

}  // namespace

void DeleteMovedSource(const OperationContext& context, const QString& source, const QString& destination,
                       const FileIdentity& copied)
{
    IFileSystem& fileSystem = context.fileSystem;
    if (IsTheMovedFile(fileSystem, destination, copied))
        return;
    const Expected<FileAttributes> left = fileSystem.GetAttributes(source);
    if (!left && left.error().kind == ErrorKind::NotFound)
        return;  // it went with its copy
    // Held open while the person is asked, so that no new file can take its inode number
    // meanwhile; closed before the delete, which a card's driver would otherwise keep hidden.
    std::unique_ptr<IReadableFile> held;
    if (auto opened = fileSystem.OpenForReading(source))
        held = std::move(opened.value());
    const Expected<bool> confirmed = ConfirmFileRemoval(fileSystem, context.messageBox, source, copied);
    held.reset();
    Status removed;
    if (!confirmed)
        removed = confirmed.error();
    else if (confirmed.value())
        removed = DeleteWithProgress(context, source, copied);
    if (removed)
        return;
    const QString name = LastNameOf(source);
    if (removed.error().kind == ErrorKind::Kept) {
        TellFailure(context.messageBox, removed.error().message);
        return;
    }
    if (removed.error().kind == ErrorKind::Changed) {
        TellFailure(context.messageBox, QCoreApplication::translate("Message", "\"%1\" was changed during the move and stays where it "
                                                              "was; the copy holds its earlier version.")
                                             .arg(name));
        return;
    }
    // Left in both places without a word, the file would look moved.
    TellFailure(context.messageBox,
                QCoreApplication::translate("Message", "\"%1\" was copied, but could not be removed from where it was.")
                    .arg(name),
                FailureReason(removed.error()));
}

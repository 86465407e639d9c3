// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/RemoveFileConfirmed.h"

#include "base/IsLink.h"
#include "base/Questions.h"
#include "platform/IFileSystem.h"

#include <QCoreApplication>

#include <memory>

Expected<bool> ConfirmFileRemoval(IFileSystem& fileSystem, IMessageBox& messageBox, const QString& path,
                                  const std::optional<FileIdentity>& mustStillBe)
{
    // The status is read through the open file; a file that cannot be opened counts as not
    // read-only. A link's read-only bit would be its target's, which this delete never touches.
    bool readOnly = false;
    if (!IsLink(fileSystem, path)) {
        auto opened = fileSystem.OpenForReading(path);
        if (opened) {
            const Expected<FileStatus> status = opened.value()->Status();
            // Another file by now is neither asked about nor changed.
            if (status && mustStillBe && status.value().identity != *mustStillBe)
                return Error{ErrorKind::Changed, QCoreApplication::translate("Message", "The file is no longer the one it was")};
            readOnly = status && status.value().attributes.readOnly;
        }
    }
    if (!readOnly)
        return true;
    if (!AskYesNo(messageBox, QCoreApplication::translate("Message", "Confirm delete read-only file?")))
        return false;
    if (Status cleared = fileSystem.SetAttributes(path, AttributeBits::None); !cleared)
        return cleared.error();
    return true;
}

Expected<RemoveResult> RemoveFileConfirmed(IFileSystem& fileSystem, IMessageBox& messageBox, const QString& path,
                                           const std::optional<FileIdentity>& mustStillBe)
{
    const Expected<bool> confirmed = ConfirmFileRemoval(fileSystem, messageBox, path, mustStillBe);
    if (!confirmed)
        return confirmed.error();
    if (!confirmed.value())
        return RemoveResult::Declined;
    if (const Status deleted = fileSystem.DeleteFile(path, mustStillBe); !deleted)
        return deleted.error();
    return RemoveResult::Deleted;
}

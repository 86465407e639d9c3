// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/RemoveFileConfirmed.h"

#include "base/IsLink.h"
#include "base/Questions.h"
#include "platform/IFileSystem.h"

#include <QCoreApplication>

#include <memory>
#include <optional>

Expected<bool> ConfirmFileRemoval(IFileSystem& fileSystem, IMessageBox& messageBox, const QString& path,
                                  const std::optional<FileIdentity>& mustStillBe)
{
    // The status is read through the open file; a file that cannot be opened counts as not
    // read-only. A link's read-only bit would be its target's, which this delete never touches.
    std::optional<FileIdentity> readOnly;
    if (!IsLink(fileSystem, path)) {
        auto opened = fileSystem.OpenForReading(path);
        if (opened) {
            const Expected<FileStatus> status = opened.value()->Status();
            // Another file by now is neither asked about nor changed.
            if (status && mustStillBe && status.value().identity != *mustStillBe)
                return Error{ErrorKind::Changed, QCoreApplication::translate("Message", "The file is no longer the one it was")};
            if (status && status.value().attributes.readOnly)
                readOnly = status.value().identity;
        }
    }
    if (!readOnly)
        return true;
    if (!AskYesNo(messageBox, QCoreApplication::translate("Message", "Confirm delete read-only file?")))
        return false;
    // Only the file asked about: a link put in its name meanwhile leads to another.
    if (Status cleared = fileSystem.SetAttributes(path, AttributeBits::None, readOnly); !cleared)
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

#include "fileops/RemoveFileConfirmed.h"

#include "base/IsLink.h"
#include "base/Questions.h"
#include "platform/IFileSystem.h"

#include <memory>

#include <QCoreApplication>

Expected<RemoveResult> RemoveFileConfirmed(IFileSystem& fileSystem, IMessageBox& messageBox, const QString& path,
                                           const std::optional<FileIdentity>& mustStillBe)
{
    // The status is read through the open file; a file that cannot be opened counts as not
    // read-only. A link's read-only bit would be its target's, which this delete never touches.
    std::unique_ptr<IReadableFile> file;
    bool readOnly = false;
    if (!IsLink(fileSystem, path)) {
        auto opened = fileSystem.OpenForReading(path);
        if (opened) {
            file = std::move(opened.value());
            const Expected<FileStatus> status = file->Status();
            // Another file by now is neither asked about nor changed.
            if (status && mustStillBe && status.value().identity != *mustStillBe)
                return Error{ErrorKind::Changed, QStringLiteral("The file is no longer the one it was")};
            readOnly = status && status.value().attributes.readOnly;
        }
    }
    if (readOnly) {
        if (!AskYesNo(messageBox, QCoreApplication::translate("Message", "Confirm delete read-only file?")))
            return RemoveResult::Declined;
        if (Status cleared = fileSystem.SetAttributes(path, AttributeBits::None); !cleared)
            return cleared.error();
    }
    file.reset();
    const Status deleted = fileSystem.DeleteFile(path, mustStillBe);
    if (!deleted && deleted.error().kind == ErrorKind::Changed)
        return deleted.error();
    return deleted ? RemoveResult::Deleted : RemoveResult::Failed;
}

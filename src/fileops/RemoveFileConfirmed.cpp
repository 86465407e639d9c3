#include "fileops/RemoveFileConfirmed.h"

#include "app/Questions.h"
#include "platform/IFileSystem.h"

#include <memory>

namespace {

bool IsLink(IFileSystem& fileSystem, const QString& path)
{
    const Expected<FileAttributes> attributes = fileSystem.GetAttributes(path);
    return attributes && attributes.value().isLink;
}

}  // namespace

Expected<RemoveResult> RemoveFileConfirmed(IFileSystem& fileSystem, IMessageBox& messageBox, const QString& path)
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
            readOnly = status && status.value().attributes.readOnly;
        }
    }
    if (readOnly) {
        if (!AskYesNo(messageBox, QStringLiteral("Confirm delete read-only file?")))
            return RemoveResult::Declined;
        if (Status cleared = fileSystem.SetAttributes(path, AttributeBits::None); !cleared)
            return cleared.error();
    }
    file.reset();
    return fileSystem.DeleteFile(path) ? RemoveResult::Deleted : RemoveResult::Failed;
}

#include "fileops/DeleteItem.h"

#include "app/Questions.h"
#include "fileops/EmptyFolderTree.h"
#include "fileops/RemoveFileConfirmed.h"
#include "platform/IFileSystem.h"
#include "platform/IWaitCursor.h"

namespace {

QString Quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

bool IsLink(IFileSystem& fileSystem, const QString& path)
{
    const Expected<FileAttributes> attributes = fileSystem.GetAttributes(path);
    return attributes && attributes.value().isLink;
}

}  // namespace

ItemDeleted DeleteFileItem(IFileSystem& fileSystem, IMessageBox& messageBox, const QString& folder,
                           const QString& name)
{
    if (!AskYesNo(messageBox, QStringLiteral("Are you sure you want to delete ") + Quoted(name) + u'?'))
        return ItemDeleted::No;
    const Expected<RemoveResult> removed = RemoveFileConfirmed(fileSystem, messageBox, folder + name);
    if (removed && removed.value() == RemoveResult::Deleted)
        return ItemDeleted::Yes;
    // A read-only attribute that could not be cleared is a failure to remove, too.
    if (!removed || removed.value() == RemoveResult::Failed)
        TellFailure(messageBox, QStringLiteral("Failed to remove ") + Quoted(name) + u'.');
    return ItemDeleted::No;
}

ItemDeleted DeleteFolderItem(IFileSystem& fileSystem, IMessageBox& messageBox, IWaitCursor& waitCursor,
                             const QString& folder, const QString& name)
{
    if (!AskYesNo(messageBox, QStringLiteral("Are you sure you want to delete ") + Quoted(name) +
                                  QStringLiteral(" folder?")))
        return ItemDeleted::No;
    const QString folderPath = folder + name + QLatin1Char('\\');
    if (fileSystem.RemoveFolder(folderPath))
        return ItemDeleted::Yes;
    // A link that could not go as a link has no contents of its own to offer.
    if (IsLink(fileSystem, folder + name))
        return ItemDeleted::No;
    if (!AskYesNo(messageBox, QStringLiteral("Do you wish to delete all the files in ") + Quoted(name) +
                                  QStringLiteral(" folder?")))
        return ItemDeleted::No;
    const WaitCursorScope busy(waitCursor);
    EmptyFolderTree(fileSystem, folderPath);
    return fileSystem.RemoveFolder(folderPath, LinksOnPath::Refuse) ? ItemDeleted::Yes : ItemDeleted::No;
}

#include "transfer/CopyAndMove.h"

#include "fileops/RemoveFileConfirmed.h"
#include "launch/FilePickers.h"
#include "transfer/CopyWithProgress.h"
#include "transfer/FileExists.h"
#include "transfer/OverwriteQuestion.h"
#include "transfer/TransferServices.h"

#include <optional>

namespace {

// Asks for a source and copies it into folder under its own name, after the overwrite
// question when that name is taken. The source's path when the copy succeeded.
std::optional<QString> CopyPickedFileInto(const TransferServices& services, const QString& folder,
                                          Durability durability)
{
    if (folder.isEmpty())
        return std::nullopt;
    // Used as picked: a name may end in a blank of its own.
    const QString source = PickSourceFile(services.filePicker);
    if (source.isEmpty())
        return std::nullopt;
    const qsizetype slash = source.lastIndexOf(u'\\');
    if (slash < 0)
        return std::nullopt;
    const QString name = source.mid(slash + 1);
    const QString destination = folder + name;
    IfExists ifExists = IfExists::Fail;
    if (FileExists(services.fileSystem, destination)) {
        if (!AskOverwrite(services.messageBox, name))
            return std::nullopt;
        ifExists = IfExists::Replace;
    }
    if (!CopyWithProgress(services, source, destination, ifExists, durability))
        return std::nullopt;
    return source;
}

// The source of a move goes once its copy is whole; what the delete says is not looked at.
void DeleteMovedSource(const TransferServices& services, const QString& source)
{
    static_cast<void>(RemoveFileConfirmed(services.fileSystem, services.messageBox, source));
}

// Asks where folder + name goes and copies it there; the picker asked about an existing file.
bool CopyToPickedPlace(const TransferServices& services, const QString& folder, const QString& name,
                       Durability durability)
{
    if (folder.isEmpty() || name.isEmpty())
        return false;
    const QString destination = PickSaveFile(services.filePicker, name);
    if (destination.isEmpty())
        return false;
    return CopyWithProgress(services, folder + name, destination, IfExists::Replace, durability);
}

}  // namespace

bool AddFileFrom(const TransferServices& services, const QString& folder)
{
    return CopyPickedFileInto(services, folder, Durability::Cached).has_value();
}

bool MoveFileFrom(const TransferServices& services, const QString& folder)
{
    const std::optional<QString> source = CopyPickedFileInto(services, folder, Durability::OnMedium);
    if (!source)
        return false;
    DeleteMovedSource(services, *source);
    return true;
}

void CopyFileTo(const TransferServices& services, const QString& folder, const QString& name)
{
    static_cast<void>(CopyToPickedPlace(services, folder, name, Durability::Cached));
}

bool MoveFileTo(const TransferServices& services, const QString& folder, const QString& name)
{
    if (!CopyToPickedPlace(services, folder, name, Durability::OnMedium))
        return false;
    DeleteMovedSource(services, folder + name);
    return true;
}

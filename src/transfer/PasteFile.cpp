#include "transfer/PasteFile.h"

#include "transfer/CopyWithProgress.h"
#include "base/FileExists.h"
#include "transfer/MovedSource.h"
#include "transfer/OverwriteQuestion.h"
#include "transfer/TransferServices.h"

bool PasteFile(const TransferServices& services, const QString& folder, const QString& clipName,
               const QString& clipPath, ClipKind kind)
{
    const QString destination = folder + clipName;
    IfExists ifExists = IfExists::Fail;
    if (FileExists(services.fileSystem, destination)) {
        if (!AskOverwrite(services.messageBox, clipName))
            return false;
        ifExists = IfExists::Replace;
    }
    // A cut file's copy must be on the medium before its source goes.
    const Durability durability = kind == ClipKind::Cut ? Durability::OnMedium : Durability::Cached;
    const std::optional<FileIdentity> copied = CopyWithProgress(services, clipPath, destination, ifExists, durability);
    if (!copied)
        return false;
    if (kind == ClipKind::Cut)
        DeleteMovedSource(services, clipPath, *copied);
    return true;
}

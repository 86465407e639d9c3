// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/CopyAndMove.h"

#include "launch/FilePickers.h"
#include "transfer/CopyWithProgress.h"
#include "transfer/MovedSource.h"
#include "transfer/OverwriteQuestion.h"
#include "transfer/TransferServices.h"

#include <optional>

namespace {

// A source whose whole copy is in place: its path, and what the path stood for then.
struct CopiedSource {
    QString path;
    FileIdentity identity;
};

// Asks for a source and copies it into folder under its own name, after the overwrite
// question when that name is taken. The source when the copy succeeded.
std::optional<CopiedSource> CopyPickedFileInto(const TransferServices& services, const QString& folder,
                                               CopyPurpose purpose)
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
    const std::optional<IfExists> ifExists = DecideOverwrite(services, destination, name);
    if (!ifExists)
        return std::nullopt;
    const std::optional<FileIdentity> copied = CopyWithProgress(services, source, destination, *ifExists, purpose);
    if (!copied)
        return std::nullopt;
    return CopiedSource{source, *copied};
}

// Asks where folder + name goes and copies it there; the picker asked about an existing file.
// What folder + name stood for when the copy succeeded.
std::optional<FileIdentity> CopyToPickedPlace(const TransferServices& services, const QString& folder,
                                              const QString& name, CopyPurpose purpose)
{
    if (folder.isEmpty() || name.isEmpty())
        return std::nullopt;
    const QString destination = PickSaveFile(services.filePicker, name);
    if (destination.isEmpty())
        return std::nullopt;
    return CopyWithProgress(services, folder + name, destination, IfExists::Replace, purpose);
}

}  // namespace

bool AddFileFrom(const TransferServices& services, const QString& folder)
{
    return CopyPickedFileInto(services, folder, CopyPurpose::Copy).has_value();
}

bool MoveFileFrom(const TransferServices& services, const QString& folder)
{
    const std::optional<CopiedSource> source = CopyPickedFileInto(services, folder, CopyPurpose::Move);
    if (!source)
        return false;
    DeleteMovedSource(services, source->path, source->identity);
    return true;
}

void CopyFileTo(const TransferServices& services, const QString& folder, const QString& name)
{
    static_cast<void>(CopyToPickedPlace(services, folder, name, CopyPurpose::Copy));
}

bool MoveFileTo(const TransferServices& services, const QString& folder, const QString& name)
{
    const std::optional<FileIdentity> copied = CopyToPickedPlace(services, folder, name, CopyPurpose::Move);
    if (!copied)
        return false;
    DeleteMovedSource(services, folder + name, *copied);
    return true;
}

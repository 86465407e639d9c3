// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/CopyAndMove.h"

#include "base/OperationContext.h"
#include "launch/FilePickers.h"
#include "platform/DevicePathText.h"
#include "transfer/CopyWithProgress.h"
#include "transfer/MovedSource.h"
#include "transfer/OverwriteQuestion.h"

#include <optional>

namespace {

// A file whose whole copy is in place: where it came from and went, and what the source's path
// stood for then.
struct CopiedFile {
    QString source;
    QString destination;
    CopyDone done;
};

// Asks for a source and copies it into folder under its own name, after the overwrite
// question when that name is taken. The source when the copy succeeded.
std::optional<CopiedFile> CopyPickedFileInto(const OperationContext& context, const QString& folder,
                                               CopyPurpose purpose)
{
    if (folder.isEmpty())
        return std::nullopt;
    // Used as picked: a name may end in a blank of its own.
    const QString source = PickSourceFile(context);
    if (source.isEmpty())
        return std::nullopt;
    if (!source.contains(u'\\'))
        return std::nullopt;
    const QString name = LastNameOf(source);
    const QString destination = folder + name;
    const std::optional<IfExists> ifExists = DecideOverwrite(context, destination, name);
    if (!ifExists)
        return std::nullopt;
    const std::optional<CopyDone> copied = CopyWithProgress(context, source, destination, *ifExists, purpose);
    if (!copied)
        return std::nullopt;
    return CopiedFile{source, destination, *copied};
}

// Asks where folder + name goes and copies it there; the picker asked about an existing file.
std::optional<CopiedFile> CopyToPickedPlace(const OperationContext& context, const QString& folder,
                                            const QString& name, CopyPurpose purpose)
{
    if (folder.isEmpty() || name.isEmpty())
        return std::nullopt;
    const QString destination = PickSaveFile(context, name);
    if (destination.isEmpty())
        return std::nullopt;
    const QString source = folder + name;
    const std::optional<CopyDone> copied = CopyWithProgress(context, source, destination, IfExists::Replace, purpose);
    if (!copied)
        return std::nullopt;
    return CopiedFile{source, destination, *copied};
}

}  // namespace

OperationOutcome AddFileFrom(const OperationContext& context, const QString& folder)
{
    return ListAgainIf(CopyPickedFileInto(context, folder, CopyPurpose::Copy).has_value());
}

OperationOutcome MoveFileFrom(const OperationContext& context, const QString& folder)
{
    const std::optional<CopiedFile> moved = CopyPickedFileInto(context, folder, CopyPurpose::Move);
    if (!moved)
        return {};
    if (moved->done.sourceStays)
        DeleteMovedSource(context, moved->source, moved->destination, moved->done.identity);
    return {NextStep::ListAgain};
}

void CopyFileTo(const OperationContext& context, const QString& folder, const QString& name)
{
    static_cast<void>(CopyToPickedPlace(context, folder, name, CopyPurpose::Copy));
}

OperationOutcome MoveFileTo(const OperationContext& context, const QString& folder, const QString& name)
{
    const std::optional<CopiedFile> moved = CopyToPickedPlace(context, folder, name, CopyPurpose::Move);
    if (!moved)
        return {};
    if (moved->done.sourceStays)
        DeleteMovedSource(context, moved->source, moved->destination, moved->done.identity);
    return {NextStep::ListAgain};
}

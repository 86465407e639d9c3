// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/PasteFile.h"

#include "base/OperationContext.h"
#include "transfer/CopyWithProgress.h"
#include "transfer/MovedSource.h"
#include "transfer/OverwriteQuestion.h"

#include <optional>

OperationOutcome PasteFile(const OperationContext& context, const QString& folder, const QString& clipName,
                           const QString& clipPath, ClipKind kind)
{
    const QString destination = folder + clipName;
    const std::optional<IfExists> ifExists = DecideOverwrite(context, destination, clipName);
    if (!ifExists)
        return {};
    const CopyPurpose purpose = kind == ClipKind::Cut ? CopyPurpose::Move : CopyPurpose::Copy;
    const std::optional<CopyDone> copied = CopyWithProgress(context, clipPath, destination, *ifExists, purpose);
    if (!copied)
        return {};
    if (copied->sourceStays)
        DeleteMovedSource(context, clipPath, destination, copied->identity);
    return {NextStep::ListAgain};
}

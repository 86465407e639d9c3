// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IFileSystem.h"

#include <QString>

#include <optional>

struct OperationContext;

// Copies source to destination on a worker while the window waits, showing the progress once
// the copy has taken about a second; the activation refresh is held off meanwhile. A move's
// copy renames its source where it can, or deletes it after the copy where no question is
// needed, on the worker too. What the source's name stood for, and whether a move left its
// source for the caller to delete, only when the whole copy is in place; a cancelled copy
// leaves the destination as it was. A copy that fails for any reason but Cancel tells the
// person what failed and why; one made but not confirmed by the medium (NotOnMedium) is then
// returned as done, with no identity and its source left for no one to delete.
struct CopyDone {
    FileIdentity identity;
    bool sourceStays = false;
};
std::optional<CopyDone> CopyWithProgress(const OperationContext& context, const QString& source,
                                         const QString& destination, IfExists ifExists, CopyPurpose purpose);

// Deletes a moved source that its copy left, on a worker behind the same progress dialog, and
// only while its name still names that file (Changed otherwise).
Status DeleteWithProgress(const OperationContext& context, const QString& source, const FileIdentity& copied);

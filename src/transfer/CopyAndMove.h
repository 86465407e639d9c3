// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/OperationOutcome.h"

#include <QString>

struct OperationContext;

// The four transfers between the current folder and a picked place. A move renames its
// source within one file system; otherwise it is a copy that is on the medium, then the delete
// of its source, after the read-only question when it is read-only. Nothing is deleted after a
// failed or cancelled copy, nor when the destination is the source itself.

// Copies a picked file into folder; the list is read again when it was copied.
OperationOutcome AddFileFrom(const OperationContext& context, const QString& folder);
// Moves a picked file into folder; the list is read again when it was copied, whether or not
// its source went.
OperationOutcome MoveFileFrom(const OperationContext& context, const QString& folder);
// Copies folder + name to a place chosen with the save picker; the outcome is not reported.
void CopyFileTo(const OperationContext& context, const QString& folder, const QString& name);
// Moves folder + name to a place chosen with the save picker; the list is read again when the
// copy succeeded.
OperationOutcome MoveFileTo(const OperationContext& context, const QString& folder, const QString& name);

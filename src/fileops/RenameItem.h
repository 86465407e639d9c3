// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/OperationContext.h"
#include "base/OperationOutcome.h"

#include <QString>


// The text after the dot where a name's extension begins; empty when it has none.
QString NameExtension(const QString& name);

// Asks for a new name for the file `name` in folder (which ends with a backslash) and renames
// it, after asking whether a changed extension is meant. The outcome's renamed item once the
// file carries the new name; nothing when it was left as it was. Renamed but not safely (the
// medium did not confirm that it keeps the change, and a failure has been shown): the list is
// read again, so that it shows what the disk holds.
OperationOutcome AskAndRenameFile(const OperationContext& context, const QString& folder, const QString& name);

// The same for a folder, without the extension question, and Refresh All follows in every
// case, a cancelled rename too, so that the folder box shows renamed subfolders of Favorites
// and Programs, and a folder renamed but not safely.
OperationOutcome AskAndRenameFolder(const OperationContext& context, const QString& folder, const QString& name);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/OperationContext.h"

#include <QString>

#include <optional>

// The text after the dot where a name's extension begins; empty when it has none.
QString NameExtension(const QString& name);

// What came of a rename the person was asked for.
struct RenameResult {
    // The new name, once the item carries it; nothing when it was left as it was, or when it
    // was renamed but not safely (a failure has then been shown).
    std::optional<QString> newName;
    // Renamed, but the medium did not confirm that it keeps the change: the list is to be read
    // again, so that it shows what the disk holds.
    bool listAgain = false;
};

// Asks for a new name for the file `name` in folder (which ends with a backslash) and renames
// it, after asking whether a changed extension is meant.
RenameResult AskAndRenameFile(const OperationContext& context, const QString& folder, const QString& name);

// The same for a folder, without the extension question.
RenameResult AskAndRenameFolder(const OperationContext& context, const QString& folder, const QString& name);

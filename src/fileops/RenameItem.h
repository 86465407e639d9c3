// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileops/NamingContext.h"

#include <QString>

#include <optional>

// The text after the dot where a name's extension begins; empty when it has none.
QString NameExtension(const QString& name);

// Asks for a new name for the file `name` in folder (which ends with a backslash) and renames
// it, after asking whether a changed extension is meant. Answers the new name once the file
// carries it; nothing when it was left as it was (a failure has then been shown).
std::optional<QString> AskAndRenameFile(const NamingContext& context, const QString& folder,
                                        const QString& name);

// The same for a folder, without the extension question.
std::optional<QString> AskAndRenameFolder(const NamingContext& context, const QString& folder,
                                          const QString& name);

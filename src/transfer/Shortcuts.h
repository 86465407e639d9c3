// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/OperationOutcome.h"

#include <QString>

#include <optional>

struct OperationContext;

// A shortcut to targetPath in folder: its path (the target's name with its last extension,
// or none, replaced by "lnk") and its target text (the target's path in double quotes).
struct ShortcutPlan {
    QString shortcutPath;
    QString targetText;
};

// None when the target path has no backslash.
std::optional<ShortcutPlan> PlanShortcut(const QString& folder, const QString& targetPath);

// Asks for a target and makes a shortcut to it in folder, in the place of any file of that
// name; a failed create leaves such a file as it was. The list is read again when the shortcut
// was made. Neither this nor PasteAsShortcut ever puts a shortcut in its own target's place: the
// person is told.
OperationOutcome CreateShortcutIn(const OperationContext& context, const QString& folder);

// Makes a shortcut to targetPath in folder, after the overwrite question (naming the whole
// shortcut path) when its name is taken. The list is read again when the shortcut was made.
OperationOutcome PasteAsShortcut(const OperationContext& context, const QString& folder, const QString& targetPath);

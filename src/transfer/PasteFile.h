// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/OperationOutcome.h"

#include <QString>

struct OperationContext;

enum class ClipKind { Copied, Cut };

// Pastes the clipboard's file (clipName at clipPath) into folder, after the overwrite question
// when the name is taken; a cut file's source is then deleted with the read-only question.
// The list is read again when the copy succeeded. The clipboard itself is the caller's and
// stays as it is.
OperationOutcome PasteFile(const OperationContext& context, const QString& folder, const QString& clipName,
                           const QString& clipPath, ClipKind kind);

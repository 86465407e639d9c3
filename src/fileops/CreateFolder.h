// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/OperationContext.h"

#include <QString>

// Asks for a folder name and creates that folder in folder (which ends with a backslash).
// True once it exists; false after Cancel or a failure (which has then been shown).
bool AskAndCreateFolder(const OperationContext& context, const QString& folder);

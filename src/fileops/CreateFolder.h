// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/OperationContext.h"
#include "base/OperationOutcome.h"

#include <QString>

// Asks for a folder name and creates that folder in folder (which ends with a backslash). The
// list is read again once it exists; Refresh All follows in every case, after Cancel or a
// failure (which has then been shown) too, so that a folder made inside Favorites or Programs
// appears in the folder box.
OperationOutcome AskAndCreateFolder(const OperationContext& context, const QString& folder);

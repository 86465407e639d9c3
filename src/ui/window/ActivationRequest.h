// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IShell.h"
#include "ui/window/SelectedRow.h"

#include <optional>

// What opening a list row asks of the shell: a folder row starts the file explorer with the
// folder's full path (unquoted), any other row (a "Read-Only" one too) opens the item itself.
// None when the row's folder or its name is empty.
std::optional<ShellRequest> ActivationRequest(const SelectedRow& row);

#pragma once

#include "platform/IShell.h"

#include <QString>

#include <optional>

// What opening a list row asks of the shell: a folder row starts the file explorer with the
// folder's full path (unquoted), any other row (a "Read-Only" one too) opens the item itself.
// None when the path box or the name is empty.
std::optional<ShellRequest> ActivationRequest(const QString& pathBoxText, const QString& name,
                                              const QString& sizeText);

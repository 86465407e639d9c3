// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IFileSystem.h"

#include <QString>

#include <optional>

struct OperationContext;

// How a new file at destination treats one already there: Fail when there is none, Replace
// once the person has agreed to "Do you wish to overwrite "subject"?"; nothing when they
// declined.
std::optional<IfExists> DecideOverwrite(const OperationContext& context, const QString& destination,
                                        const QString& subject);

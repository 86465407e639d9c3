// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IFileSystem.h"

#include <QString>

#include <cstdint>
#include <optional>

class IMessageBox;

// A delete that failed is the error that says why.
enum class RemoveResult : std::int8_t { Declined = -1, Deleted = 1 };

// Deletes one file by its full path, asking first when it is read-only; Yes clears the
// read-only attribute before the delete. A link is removed itself, without a question and
// without touching what it points to. Fails with the reason when the delete fails, also,
// leaving the file, when the read-only attribute cannot be cleared; with Changed, asking
// nothing, when mustStillBe is given and the path no longer names that file; with Changed or
// Kept when another file took its name before the delete (IFileSystem::DeleteFile). Leaves
// g_refreshOnActivate to its callers.
Expected<RemoveResult> RemoveFileConfirmed(IFileSystem& fileSystem, IMessageBox& messageBox, const QString& path,
                                           const std::optional<FileIdentity>& mustStillBe = std::nullopt);

// RemoveFileConfirmed up to the delete itself, for a caller that deletes elsewhere: true when
// the file may now be deleted (its read-only attribute cleared after Yes), false after No.
Expected<bool> ConfirmFileRemoval(IFileSystem& fileSystem, IMessageBox& messageBox, const QString& path,
                                  const std::optional<FileIdentity>& mustStillBe);

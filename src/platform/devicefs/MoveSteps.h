// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/devicefs/DeviceRoot.h"
#include "platform/Expected.h"
#include "platform/IFileSystem.h"

#include <sys/stat.h>

// The steps by which a move's source leaves its folder, on entries already looked up: the
// folder each is in, held open, and its name there.

enum class MoveRename { Renamed, CopyInstead };

// Renames a move's source, the regular file opened (its status opened), to the destination:
// over an existing one in one step when it is to be replaced (it was checked replaceable),
// never over one otherwise. Both folders are on the medium before it answers. The rename is
// reported whole before it is made, and a cancel then leaves everything as it was.
// CopyInstead when the two are on different file systems, when the name no longer names
// the file opened (a version saved over it meanwhile stays, and the one opened is copied), or
// when the host refuses the rename for any reason but a taken name.
Expected<MoveRename> RenameMovedFile(const HostEntry& from, const struct stat& opened, const HostEntry& to,
                                     const CopyRequest& request);

// After a move's copy is published under its name and its folder is on the medium: deletes the
// source while its name still names the file copied. A source that stays (read-only, changed,
// or refusing) fails, and is left for the caller; Kept says that a version found under its
// name had to stay beside it.
Status RemoveCopiedSource(const HostEntry& from, const FileIdentity& copied);

// Puts a folder's entries on the medium: a name made, removed or renamed there outlives a power
// cut once this returns. Fails with NotOnMedium: the change stays made.
Status FlushFolder(int folder);

// After a rename from one folder to another (or within one): both folders' entries on the
// medium, the destination's first.
Status FlushRenamed(int fromFolder, int toFolder);

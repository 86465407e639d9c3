// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"
#include "platform/IFileSystem.h"

#include <QByteArray>

// Who may write the name renamed: anyone, or Korvel alone (a pending copy's hidden name, a
// name taken aside), which no other program touches.
enum class Owner { Anyone, Korvel };

// Renames an entry without ever replacing one at the destination. Where the host has no
// no-replace rename, a file is hard-linked then unlinked (or, without hard links, takes the
// place of an empty file reserved for it) and a folder takes the place of an empty folder
// reserved for it: never a bare rename over a name that may be in use.
Status RenameNoReplace(int fromFolder, const QByteArray& fromName, int toFolder, const QByteArray& toName,
                       EntryKind kind, Owner owner = Owner::Anyone);

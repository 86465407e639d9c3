// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"

#include <QByteArray>

#include <sys/stat.h>

// No call removes a name only while it names a given file, and another program may save a new
// version under a name at any moment (written beside it, renamed over it). So a name is never
// unlinked: the entry is first taken out of it, under a private name in the same folder
// (PendingFileNames::NewAside), and judged there, where no other program writes.

// Takes the entry of that name out of it, under a private name in the same folder; that name.
Expected<QByteArray> TakeAside(int folderFd, const QByteArray& name);

// Unlinks the entry of that name while it is the one whose own status was read (same device
// and inode, and no folder). Another entry found there is put back and the delete fails with
// Changed, or with Kept where its name was taken meanwhile and it had to stay beside it.
Status UnlinkIfStill(int folderFd, const QByteArray& name, const struct stat& own);

// Puts an entry held under a private name back under name, never in the place of another of
// that name in any letter case; where it is taken, beside it (KeepBeside). The name it has now.
Expected<QByteArray> PutBack(int folderFd, const QByteArray& held, const QByteArray& name);

// Gives an entry held under a private name a visible name beside name that says it was kept:
// "stem (kept).ext", else "stem (kept 2).ext" and on, the first that is free.
Expected<QByteArray> KeepBeside(int folderFd, const QByteArray& held, const QByteArray& name);

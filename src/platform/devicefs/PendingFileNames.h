// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// The names of Korvel's own in a folder, which a run that is killed or loses its power leaves
// behind. A new file is written under a hidden name until it is published, wherever the host
// has no unnamed files (FAT and exFAT cards) and before it replaces a file:
//   .korvel-partial-MACHINE-BOOT-PID-START-RANDOM.tmp
// An entry to be deleted is first taken out of its name and checked under another, so that no
// name another program may write is ever unlinked:
//   .korvel-aside-MACHINE-BOOT-PID-START-RANDOM=NAME
// where NAME is the entry's name, or, with '~' for '=', as much of its start and its extension
// as fits. MACHINE and BOOT are the first 16 hex digits of the host's machine id and of this
// boot's id, PID and START the writing process and its start in clock ticks since boot, RANDOM
// 16 hex digits for a new file and 8 for an entry held aside; hex digits in lower case, numbers
// without leading zeros. Only a name of exactly that form can ever be taken for a leftover.
namespace PendingFileNames {

QByteArray New();
QByteArray NewAside(const QByteArray& name);

// Clears a folder (an O_PATH descriptor will do) of the leftovers of earlier runs, named as
// above by a process that is gone (of this boot: no process of that id and start; of an
// earlier boot of this machine: any) and unchanged since before this run began: a new file
// (a regular file of one link) is removed; an entry held aside goes back under its name, or
// beside it when that is taken (PutBack), since nothing left can tell whether it was the one
// to delete. Everything else stays, whatever it looks like.
void RemoveLeftovers(int folderFd);

}  // namespace PendingFileNames

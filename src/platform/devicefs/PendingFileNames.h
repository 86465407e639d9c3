// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Where a host has no unnamed files (FAT and exFAT cards), a new file is written under a
// hidden name until it is published, and a run that is killed leaves it behind. The name says
// what it is and which process wrote it:
//   .korvel-partial-MACHINE-BOOT-PID-START-RANDOM.tmp
// MACHINE and BOOT are the first 16 hex digits of the host's machine id and of this boot's id,
// PID and START the writing process and its start in clock ticks since boot, RANDOM 16 hex
// digits; hex digits in lower case, numbers without leading zeros. Only a name of exactly that
// form can ever be taken for a leftover.
namespace PendingFileNames {

QByteArray New();

// Removes from a folder (an O_PATH descriptor will do) the leftovers of earlier runs: regular
// files of one link, named as above by a process that is gone (of this boot: no process of
// that id and start; of an earlier boot of this machine: any), and unchanged since before this
// run began. Everything else stays, whatever it looks like.
void RemoveLeftovers(int folderFd);

}  // namespace PendingFileNames
